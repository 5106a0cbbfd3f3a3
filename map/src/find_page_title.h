#pragma once
#include <QByteArray>

// The bytes between the first "<title>" and the first "</title>" after it,
// both tags matched in any letter case and only in exactly this form, taken
// unchanged. Empty when the page has no such opening tag or no closing tag
// after it.
QByteArray FindPageTitle(const QByteArray& text);

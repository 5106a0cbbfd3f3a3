#pragma once
#include <QString>

// A mailto link whose address and link text are both the encoded text:
// <a href=mailto:E>E</a>, the address without quotes.
QString WrapInMailtoLink(const QString& encoded);

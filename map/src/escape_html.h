#pragma once
#include <QByteArray>

// Plain text made safe inside HTML text and quoted attribute values:
// "&", "<", ">" and '"' become character references; all other bytes stay.
QByteArray EscapeHtml(const QByteArray& text);

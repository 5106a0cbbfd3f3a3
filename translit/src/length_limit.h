#pragma once
#include <QString>

// The numeric value of the limit box, read as the shared number reader reads
// it (ReadDecimalNumber) and clamped to the int range.
int ReadLengthLimit(const QString& text);

#pragma once
#include <QString>

// The numeric value of the limit box: leading spaces skipped, the longest
// leading part that reads as a decimal number, rounded to the nearest integer
// (halfway to the even one). Text that does not begin with a number gives 0.
int ReadLengthLimit(const QString& text);

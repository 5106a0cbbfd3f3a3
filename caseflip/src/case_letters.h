#pragma once
#include <QString>

// The 26 Latin and 33 Cyrillic letters, small and capital, in keyboard order:
// the only characters that start a sentence.
QString CaseLetters();

// Their 59 capitals: the only characters that the toggle makes small.
QString CaseUpperLetters();

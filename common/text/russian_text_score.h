#pragma once
#include <QChar>
#include <QStringView>

namespace kvero {

// A letter of the Russian alphabet, Ё and ё included.
bool IsRussianLetter(QChar c);

// Punctuation beyond ASCII that Russian names do carry («», dashes, №, …).
bool IsRussianPunctuation(QChar c);

// How much `text` reads as Russian: letters of the Russian alphabet add to the
// score, the more the more often Russian uses them; characters of the upper
// half that are no Russian letters, a word mixing Latin and Cyrillic letters,
// a capital right after a small letter inside a word and a word of four
// letters or more without a vowel take from it. Text
// read in the wrong one of the old Russian code pages scores low or below zero.
int RussianTextScore(QStringView text);

}  // namespace kvero

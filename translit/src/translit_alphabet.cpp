/*
 * Holds the row keys and the default replacements as parallel tables indexed by rows 0 to 33;
 * defaultReplacements copies the defaults into a new list on each call.
 */
#include "translit_alphabet.h"

namespace {

constexpr QStringView Keys = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ";

// Ъ and Ь map to empty text, so they are dropped, and the space maps to "_".
constexpr QStringView Defaults[TranslitAlphabet::Rows] = {
    u"a", u"b", u"v",   u"g", u"d", u"e",  u"jo", u"zh", u"z",  u"i",  u"j",  u"k",
    u"l", u"m", u"n",   u"o", u"p", u"r",  u"s",  u"t",  u"u",  u"f",  u"h",  u"c",
    u"ch", u"sh", u"shh", u"", u"y", u"", u"je", u"yu", u"ya", u"_"};

}  // namespace

QChar TranslitAlphabet::key(int row)
{
    return Keys.at(row);
}

QStringList TranslitAlphabet::defaultReplacements()
{
    QStringList replacements;
    for (const QStringView text : Defaults)
        replacements.append(text.toString());
    return replacements;
}

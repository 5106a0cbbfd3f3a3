/*
 * Each part is converted to its style first and only then has its dictionary forms restored, so
 * the written forms from the dictionary win over the style. An empty title gives the converted
 * artist alone, with no " - ".
 */
#include "apply_letter_case.h"

#include "apply_dictionary.h"

namespace kvero {

QString ApplyLetterCase(const QString& artist, const QString& title, const LetterCaseOptions& options)
{
    QString newArtist = ConvertCase(artist, options.artistStyle);
    if (options.useArtistDictionary)
        newArtist = ApplyDictionary(newArtist, options.artistDictionary);
    if (title.isEmpty())
        return newArtist;
    QString newTitle = ConvertCase(title, options.titleStyle);
    if (options.useSongDictionary)
        newTitle = ApplyDictionary(newTitle, options.songDictionary);
    return newArtist + QStringLiteral(" - ") + newTitle;
}

}  // namespace kvero

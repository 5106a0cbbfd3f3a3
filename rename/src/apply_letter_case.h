#pragma once
#include <QString>

#include "convert_case.h"

namespace kvero {

// The choices of the letter-case operation, as the panels hold them.
struct LetterCaseOptions {
    CaseStyle artistStyle = CaseStyle::EachWordCapital;
    CaseStyle titleStyle = CaseStyle::SentenceCase;
    bool useArtistDictionary = true;
    bool useSongDictionary = true;
    QString artistDictionary;  // lines ended by CR LF
    QString songDictionary;
};

// The new base name of a music file from its artist and title parts, each in
// its style with its dictionary's written forms restored when asked for:
// artist + " - " + title, or the artist alone when the title is empty.
QString ApplyLetterCase(const QString& artist, const QString& title, const LetterCaseOptions& options);

}  // namespace kvero

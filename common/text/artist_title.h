#pragma once
#include <QString>

namespace kvero {

// A base name cut at the first " - " into the artist part and the title part;
// without it the whole base name is the artist and the title is empty.
struct ArtistTitle {
    QString artist;
    QString title;
    bool hasSeparator = false;
};

ArtistTitle SplitArtistTitle(const QString& baseName);

}  // namespace kvero

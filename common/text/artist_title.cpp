/*
 * Splits at the first " - " only; cut + 3 skips its three characters.
 */
#include "artist_title.h"

namespace kvero {

ArtistTitle SplitArtistTitle(const QString& baseName)
{
    const qsizetype cut = baseName.indexOf(QStringLiteral(" - "));
    if (cut < 0) return {baseName, {}, false};
    return {baseName.left(cut), baseName.mid(cut + 3), true};
}

}  // namespace kvero

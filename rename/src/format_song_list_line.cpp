/*
 * Joins artist and title in the chosen order and adds the 1-based number: ByTitle, "B", "A",
 * position 0 gives "B - A (№1)".
 */
#include "format_song_list_line.h"

namespace kvero {

QString FormatSongListLine(const QString& artist, const QString& title, qsizetype listPosition,
                           SongListKey key)
{
    const QString number = QStringLiteral(" (№%1)").arg(listPosition + 1);
    if (key == SongListKey::ByArtist)
        return artist + QStringLiteral(" - ") + title + number;
    // Only sorting by title drops an empty title; by artist it stays as "A -  (№1)".
    if (title.isEmpty())
        return artist + number;
    return title + QStringLiteral(" - ") + artist + number;
}

}  // namespace kvero

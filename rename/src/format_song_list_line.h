#pragma once
#include <QString>

namespace kvero {

// What the song list is sorted by, numbered as the option buttons.
enum class SongListKey {
    ByArtist = 0,
    ByTitle = 1,
};

// One line of the song list: the parts as the file name gives them and the
// file's number, its 0-based list position + 1.
QString FormatSongListLine(const QString& artist, const QString& title, qsizetype listPosition,
                           SongListKey key);

}  // namespace kvero

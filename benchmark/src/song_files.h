#pragma once
#include <QString>

namespace bench {

// Names as in a music folder: "Исполнитель 5 - Песня номер 12.mp3", no two alike.
QString SongFileName(int i);
// `count` such files, empty, in `folder`.
void MakeSongFiles(const QString& folder, int count);

}  // namespace bench

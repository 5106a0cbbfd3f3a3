#include "song_files.h"

#include <QFile>

#include "harness.h"

namespace bench {

QString SongFileName(int i) { return QStringLiteral("Исполнитель %1 - Песня номер %2.mp3").arg(i % 97).arg(i); }

void MakeSongFiles(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile file(folder + SongFileName(i));
        if (!file.open(QIODevice::WriteOnly)) Fail("cannot create " + file.fileName());
    }
}

}  // namespace bench

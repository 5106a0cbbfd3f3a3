#include "rename_item.h"

#include <QFile>

#include "artist_title.h"
#include "file_name_for_message.h"
#include "file_name_parts.h"

RenameItem MakeRenameItem(int listPosition, const QString& fileName, const QByteArray& rawName,
                          const QString& sourceFolder)
{
    const kvero::FileNameParts parts = kvero::SplitFileName(fileName);
    const kvero::ArtistTitle artistTitle = kvero::SplitArtistTitle(parts.baseName);
    return {listPosition,      fileName,           kvero::FileNameForMessage(fileName, rawName),
            QFile::encodeName(sourceFolder) + rawName,
            parts.baseName,    parts.extension,    parts.hasDot,
            artistTitle.artist, artistTitle.title};
}

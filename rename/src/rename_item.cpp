#include "rename_item.h"

#include "artist_title.h"
#include "file_name_parts.h"

RenameItem MakeRenameItem(int listPosition, const QString& fileName)
{
    const kvero::FileNameParts parts = kvero::SplitFileName(fileName);
    const kvero::ArtistTitle artistTitle = kvero::SplitArtistTitle(parts.baseName);
    return {listPosition,    fileName,           parts.baseName,    parts.extension,
            parts.hasDot,    artistTitle.artist, artistTitle.title};
}

/*
 * Splits the name once and stores the base name, extension and dot flag beside the list position.
 */
#include "rename_item.h"

#include "file_name_parts.h"

RenameItem MakeRenameItem(int listPosition, const QString& fileName)
{
    const kvero::FileNameParts parts = kvero::SplitFileName(fileName);
    return {listPosition, parts.baseName, parts.extension, parts.hasDot};
}

/*
 * Keeps the old base name, pairs it with newExtension and sets the dot flag.
 */
#include "replace_extension.h"

namespace kvero {

FileNameParts ReplaceExtension(const FileNameParts& parts, const QString& newExtension)
{
    return {parts.baseName, newExtension, true};
}

}  // namespace kvero

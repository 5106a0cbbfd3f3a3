#pragma once
#include <QString>

namespace kvero {

// A file name split at its last dot. The extension is lower-cased
// (LowerLetters). A name without any dot is all base name and has no
// extension; a name ending in "." has an empty extension but keeps its dot.
struct FileNameParts {
    QString baseName;
    QString extension;
    bool hasDot = false;
};

FileNameParts SplitFileName(const QString& fileName);

// baseName + "." + extension, or baseName alone when there is no dot.
// `clash` is written between the base name and the dot when non-empty.
QString JoinFileName(const QString& baseName, const QString& extension, bool hasDot,
                     const QString& clash = {});

}  // namespace kvero

#include "file_name_parts.h"

#include "letter_case.h"

namespace kvero {

FileNameParts SplitFileName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) return {fileName, {}, false};
    return {fileName.left(dot), LowerLetters(fileName.mid(dot + 1)), true};
}

QString JoinFileName(const QString& baseName, const QString& extension, bool hasDot,
                     const QString& clash)
{
    // Sized exactly: a run keeps the new name of each of its files.
    QString name;
    name.reserve(baseName.size() + clash.size() + (hasDot ? 1 + extension.size() : 0));
    name += baseName;
    name += clash;
    if (hasDot) {
        name += u'.';
        name += extension;
    }
    return name;
}

}  // namespace kvero

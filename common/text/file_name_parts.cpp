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
    QString name = baseName + clash;
    if (hasDot) name += u'.' + extension;
    return name;
}

}  // namespace kvero

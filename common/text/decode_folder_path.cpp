/*
 * Decodes a path one slash-separated name at a time and keeps the slashes between the names.
 */
#include "decode_folder_path.h"

#include "decode_file_name.h"

namespace kvero {

QString DecodeFolderPath(QByteArrayView path)
{
    QString text;
    while (!path.isEmpty()) {
        const qsizetype slash = path.indexOf('/');
        const QByteArrayView name = slash < 0 ? path : path.first(slash);
        text += DecodeFileName(name).shown;
        // The loop breaks before a slash is added, so "a/b" ends without a slash while "a/" keeps
        // its slash.
        if (slash < 0) break;
        text += u'/';
        path = path.sliced(slash + 1);
    }
    return text;
}

}  // namespace kvero

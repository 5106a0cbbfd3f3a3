#include "decode_file_name.h"

#include <QStringDecoder>

#include "legacy_names_encoding.h"

namespace kvero {

DecodedFileName DecodeFileName(QByteArrayView bytes, FolderEncoding folder)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8(bytes);
    if (!utf8.hasError()) return {std::move(name), TextEncoding::Utf8};
    const auto inFolderEncoding = [&]() -> std::optional<DecodedFileName> {
        if (!folder.encoding || *folder.encoding == TextEncoding::Utf8) return std::nullopt;
        QString decoded = DecodeText(bytes, *folder.encoding);
        if (!ReadsAsRussianName(decoded)) return std::nullopt;
        return DecodedFileName{std::move(decoded), folder.encoding};
    };
    if (folder.chosen)
        if (std::optional<DecodedFileName> decoded = inFolderEncoding()) return *decoded;
    // Windows-1251 and KOI8-R both have letters wherever the other has, so a
    // name that tells its own code page is not read in its neighbours'.
    if (const std::optional<TextEncoding> own = LegacyNamesEncoding({bytes})) return {DecodeText(bytes, *own), own};
    if (std::optional<DecodedFileName> decoded = inFolderEncoding()) return *decoded;
    return {std::move(name), std::nullopt};
}

}  // namespace kvero

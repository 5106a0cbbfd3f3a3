#include "decode_file_name.h"

#include <QStringDecoder>

#include "russian_text_score.h"
#include "text_encoding.h"

namespace kvero {

QString DecodeFileName(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8(bytes);
    if (!utf8.hasError()) return name;
    // In order of how common the code page is among such names: a tie goes to the first.
    int best = 0;
    for (const TextEncoding encoding : {TextEncoding::Windows1251, TextEncoding::Cp866, TextEncoding::Koi8r}) {
        QString decoded = DecodeText(bytes, encoding);
        if (const int score = RussianTextScore(decoded); score > best) {
            best = score;
            name = std::move(decoded);
        }
    }
    return name;
}

}  // namespace kvero

/*
 * Adds a meta charset tag after the header's first head tag unless the header already declares a
 * charset; the new tag goes on its own CR LF line right after that tag's '>'.
 */
#include "declare_page_encoding.h"

#include <QRegularExpression>

#include "declared_charset.h"

QString DeclarePageEncoding(const QString& header, kvero::TextEncoding encoding)
{
    if (!DeclaredCharset(header.toUtf8()).isEmpty()) return header;
    // Matches "<head>" or "<head" with attributes, but not "<header>", since after "head" must
    // come a blank or '>'.
    static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(header);
    if (!match.hasMatch()) return header;
    QString declared = header;
    declared.insert(match.capturedEnd(),
                    QStringLiteral("\r\n<meta charset=\"%1\">").arg(QString::fromLatin1(kvero::EncodingLabel(encoding))));
    return declared;
}

#include "new_name.h"

#include <algorithm>

#include "text_encoding.h"
#include "visible_name.h"

namespace kvero {

namespace {

// The length of `name` cut at its end to `room` bytes, never in the middle
// of a UTF-8 letter.
qsizetype FittingLength(QByteArrayView name, qsizetype room)
{
    if (name.size() <= room) return name.size();
    qsizetype length = std::max<qsizetype>(room, 1);
    if (QUtf8StringView(name).isValidUtf8()) {
        qsizetype lead = length - 1;
        while (lead > 0 && (uchar(name[lead]) & 0xC0) == 0x80) --lead;
        if (lead > 0 && length - lead < Utf8CharacterLength(uchar(name[lead]))) length = lead;
    }
    return length;
}

}  // namespace

QString ClashSuffix(ClashFormat format, int clash)
{
    if (clash == 0) return {};
    return format == ClashFormat::Spaced ? u' ' + QString::number(clash) : QString::number(clash);
}

QByteArray ClashFormatWord(ClashFormat format)
{
    return format == ClashFormat::Spaced ? QByteArrayLiteral("spaced") : QByteArrayLiteral("glued");
}

std::optional<ClashFormat> ClashFormatOfWord(QByteArrayView word)
{
    if (word == "spaced") return ClashFormat::Spaced;
    if (word == "glued") return ClashFormat::Glued;
    return std::nullopt;
}

NameBytes SplitNameBytes(QByteArrayView name)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0) return {name, {}, false};
    return {name.first(dot), name.sliced(dot + 1), true};
}

QByteArrayView JoinNameIn(NameJoinBuffer& buffer, const NameBytes& name, ClashFormat format, int clash, bool fit)
{
    // A clash number is ASCII: its text's Latin-1 bytes are its UTF-8.
    const QByteArray suffix = clash == 0 ? QByteArray() : ClashSuffix(format, clash).toLatin1();
    const qsizetype tail = suffix.size() + (name.hasDot ? 1 + name.extension.size() : 0);
    const qsizetype base = fit ? FittingLength(name.base, NAME_MAX - tail) : name.base.size();
    buffer.clear();
    buffer.append(name.base.data(), base);
    buffer.append(suffix.constData(), suffix.size());
    if (name.hasDot) {
        buffer.append('.');
        buffer.append(name.extension.data(), name.extension.size());
    }
    return QByteArrayView(buffer.constData(), buffer.size());
}

QByteArray JoinNameBytes(const NameBytes& name, ClashFormat format, int clash)
{
    NameJoinBuffer buffer;
    return JoinNameIn(buffer, name, format, clash, false).toByteArray();
}

bool IsSingleFileName(QByteArrayView name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0') &&
           name.size() <= NAME_MAX;
}

QString NewNameRefusal(QByteArrayView name)
{
    // A leading dot hides a file on Linux: the user would think it lost.
    if (name.isEmpty() || name.startsWith('.'))
        return QStringLiteral("новое имя пустое или начинается с точки: файл стал бы скрытым");
    if (IsSingleFileName(name)) return {};
    const QString text = QString::fromUtf8(name);
    if (name.size() > NAME_MAX && !name.contains('/') && !name.contains('\0'))
        return QStringLiteral("слишком длинное новое имя «%1»").arg(VisibleName(text));
    return QStringLiteral("недопустимое новое имя «%1»").arg(VisibleName(text));
}

QString VolumeRefusal(const VolumeRules& rules, QByteArrayView name)
{
    // Made only for a refusal: a run asks this of every name. It reads the
    // bytes, in which ASCII characters stand for themselves.
    const auto where = [&rules] {
        return rules.name.isEmpty() ? QStringLiteral("на этом диске") : QStringLiteral("на этом диске (%1)").arg(rules.name);
    };
    if (rules.windowsNames) {
        for (const char c : name) {
            if (uchar(c) < 0x20 || QByteArrayView("\"*:<>?\\|").contains(c))
                return QStringLiteral("%1 в имени нельзя использовать знаки \" * : < > ? \\ | и управляющие символы")
                    .arg(where());
        }
        if (name.endsWith('.') || name.endsWith(' '))
            return QStringLiteral("%1 имя не может кончаться точкой или пробелом").arg(where());
    }
    if (rules.asciiOnly && std::any_of(name.cbegin(), name.cend(), [](char c) { return uchar(c) > 0x7f; }))
        return QStringLiteral("%1 в имени можно использовать только латинские буквы, цифры и знаки ASCII").arg(where());
    // A name has no more UTF-16 code units than bytes.
    if (rules.utf16Limit && name.size() > 255 && QString::fromUtf8(name).size() > 255)
        return QStringLiteral("%1 имя не может быть длиннее 255 знаков").arg(where());
    return {};
}

QString SearchRefusal(const NameSearch& search, QByteArrayView name)
{
    if (!search.rules) return IsSingleFileName(name) ? QString() : NewNameRefusal(name);
    QString refusal = NewNameRefusal(name);
    return refusal.isEmpty() ? VolumeRefusal(*search.rules, name) : refusal;
}

int ClashNumbers::firstTry(QByteArrayView key, bool bearsName) const
{
    // Looked up without a copy of the key: a run asks this of every file.
    if (bearsName || next_.isEmpty()) return 0;
    return next_.value(QByteArray::fromRawData(key.data(), key.size()));
}

void ClashNumbers::given(QByteArrayView key, int clash)
{
    if (clash <= 0) return;
    int& next = next_[key.toByteArray()];
    next = std::max(next, clash + 1);
}

}  // namespace kvero

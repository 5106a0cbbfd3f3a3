/*
 * Loads and saves the renamer's one settings record of five fields: the source and output folders,
 * kept as raw bytes, and the artist, song and translator dictionaries, kept as text. A read always
 * starts from the defaults and lays the file's fields over them in order, so a short record keeps
 * the default for every field it lacks. The resulting state is Unusable for a file that cannot be
 * used, Foreign for a record of the wrong shape, Damaged for a matching but incomplete one, and
 * Read for a complete one. Writing emits the same five fields in the order the read expects them.
 */
#include "renamer_settings.h"

#include <QStringList>

#include "folder_paths.h"
#include "settings_record.h"
#include "text_file.h"

namespace {

constexpr int kFieldCount = 5;

QString DictionaryText(const QStringList& words)
{
    // The trailing CR LF ends every word, the last one included: {"DJ", "FM"} gives
    // "DJ\r\nFM\r\n", and an empty list gives "\r\n" alone.
    return words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArrayList Fields(const RenamerSettings& s)
{
    // The order must match SetField's indices: 0 and 1 are the folders, written byte for byte, and
    // 2 to 4 are the dictionaries, written as UTF-8.
    return {s.sourceFolder, s.outputFolder, s.artistDictionary.toUtf8(), s.songDictionary.toUtf8(),
            s.translatorDictionary.toUtf8()};
}

// The folders keep the bytes of the file, the dictionaries are its text.
void SetField(RenamerSettings& s, const kvero::SettingsRead& record, int index)
{
    QByteArray* folders[] = {&s.sourceFolder, &s.outputFolder};
    QString* texts[] = {&s.artistDictionary, &s.songDictionary, &s.translatorDictionary};
    // Index 0 or 1 picks a folder from record.bytes. Indexes 2 to 4 pick a dictionary from
    // record.fields, so index 3 lands in texts[1], the song dictionary. The caller keeps index
    // below kFieldCount.
    if (index < 2)
        *folders[index] = record.bytes[index];
    else
        *texts[index - 2] = record.fields[index];
}

}  // namespace

RenamerSettings DefaultRenamerSettings()
{
    const QStringList common = {"DJ",    "remix", "FM",       "dance",   "mix",  "feat",   "radio",
                                "chart", "simfonic", "version", "fast", "edition", "club"};
    const QStringList bands = {"Groove", "Hi-Fi", "Reflex", "Smash", "U-Key",
                               "Sky",    "O-Zone", "Demo",  "VIP"};
    RenamerSettings s;
    s.sourceFolder = kvero::DefaultFolder();
    // Both folders start out the same, so the window starts with "Удалить исходные файлы" hidden.
    s.outputFolder = s.sourceFolder;
    // The entries with spaces around them are kept as given, spaces included.
    s.artistDictionary = DictionaryText(QStringList{"DJ", "FM"} + bands + QStringList{" и ", " с "});
    s.songDictionary = DictionaryText(common);
    s.translatorDictionary = DictionaryText(common + bands);
    return s;
}

QString RenamerSettingsPath()
{
    return kvero::SettingsFolder() + QStringLiteral("rename.log");
}

kvero::LoadedSettings<RenamerSettings> ReadRenamerSettings(const QString& path)
{
    using kvero::SettingsState;
    kvero::LoadedSettings<RenamerSettings> read;
    read.values = DefaultRenamerSettings();
    const kvero::OwnFile file = kvero::ReadOwnFile(path);
    // A missing file gives the defaults, with the state left at whatever LoadedSettings starts
    // with.
    if (file.state == kvero::OwnFileState::Missing)
        return read;
    // From here on, the state starts at Unusable and can only move up.
    read.state = SettingsState::Unusable;
    if (file.state == kvero::OwnFileState::Unusable) {
        read.unusablePath = path;
        return read;
    }
    const kvero::SettingsRead record = kvero::ReadSettingsRecord(file.data, kFieldCount);
    // A record that does not fit the expected shape is Foreign, and none of its fields are used. A
    // record that fits is Damaged until it proves complete.
    read.state = kvero::HasSettingsShape(record, "ffttt") ? SettingsState::Damaged : SettingsState::Foreign;
    if (read.state == SettingsState::Foreign)
        return read;
    // Both bounds apply: extra fields in the record are ignored, and a short record stops early
    // and keeps the defaults for the rest.
    for (int i = 0; i < record.fields.size() && i < kFieldCount; ++i)
        SetField(read.values, record, i);
    // Only a complete record counts as Read. The callers treat a Damaged file as one to leave
    // alone.
    if (record.complete)
        read.state = SettingsState::Read;
    return read;
}

bool WriteRenamerSettings(const QString& path, const RenamerSettings& settings, QString* error)
{
    // The whole file is replaced by this one record.
    return kvero::WriteOwnFile(path, kvero::WriteSettingsRecord(Fields(settings)), error);
}

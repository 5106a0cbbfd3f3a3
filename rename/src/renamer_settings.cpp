#include "renamer_settings.h"

#include <QStringList>

#include "folder_paths.h"
#include "settings_record.h"
#include "text_file.h"

namespace {

constexpr int kFieldCount = 5;

QString DictionaryText(const QStringList& words)
{
    return words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QStringList Fields(const RenamerSettings& s)
{
    return {s.sourceFolder, s.outputFolder, s.artistDictionary, s.songDictionary,
            s.translatorDictionary};
}

void SetField(RenamerSettings& s, int index, const QString& value)
{
    QString* fields[kFieldCount] = {&s.sourceFolder, &s.outputFolder, &s.artistDictionary,
                                    &s.songDictionary, &s.translatorDictionary};
    *fields[index] = value;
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
    s.outputFolder = s.sourceFolder;
    s.artistDictionary = DictionaryText(QStringList{"DJ", "FM"} + bands + QStringList{" и ", " с "});
    s.songDictionary = DictionaryText(common);
    s.translatorDictionary = DictionaryText(common + bands);
    return s;
}

QString RenamerSettingsPath()
{
    return kvero::SettingsFolder() + QStringLiteral("rename.log");
}

RenamerSettingsRead ReadRenamerSettings(const QString& path)
{
    RenamerSettingsRead read;
    read.settings = DefaultRenamerSettings();
    const kvero::OwnFile file = kvero::ReadOwnFile(path);
    if (file.state == kvero::OwnFileState::Missing)
        return read;
    read.state = SettingsFileState::Unusable;
    if (file.state == kvero::OwnFileState::Unusable)
        return read;
    const kvero::SettingsRead record = kvero::ReadSettingsRecord(file.data, kFieldCount);
    read.state = kvero::HasSettingsShape(record, "ffttt") ? SettingsFileState::Damaged
                                                         : SettingsFileState::Foreign;
    if (read.state == SettingsFileState::Foreign)
        return read;
    for (int i = 0; i < record.fields.size() && i < kFieldCount; ++i)
        SetField(read.settings, i, record.fields[i]);
    if (record.complete)
        read.state = SettingsFileState::Read;
    return read;
}

bool WriteRenamerSettings(const QString& path, const RenamerSettings& settings, QString* error)
{
    return kvero::WriteOwnFile(path, kvero::WriteSettingsRecord(Fields(settings)), error);
}

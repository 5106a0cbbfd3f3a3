/*
 * Keeps the five map settings in map.log as one five-field record: the two folders as raw path
 * bytes, the three texts as UTF-8. Loading starts from the defaults and lays over them whatever
 * fields the file gives, then checks that the source folder can still be listed.
 */
#include "map_settings.h"

#include <QFileInfo>

#include "can_list_folder.h"
#include "folder_paths.h"
#include "settings_record.h"
#include "text_file.h"

MapSettings DefaultMapSettings()
{
    return {kvero::DefaultFolder(), kvero::DefaultFolder(),
            QStringLiteral("<html>\r\n<head>\r\n<title>Карта сайта</title>\r\n</head>\r\n<body>\r\n"),
            QStringLiteral("</body>\r\n</html>\r\n"), QStringLiteral("robot.htm")};
}

QString MapSettingsPath()
{
    return kvero::SettingsFolder() + QStringLiteral("map.log");
}

kvero::LoadedSettings<MapSettings> LoadMapSettings(QString* error)
{
    using kvero::SettingsState;
    kvero::LoadedSettings<MapSettings> loaded;
    loaded.values = DefaultMapSettings();
    MapSettings& settings = loaded.values;
    const QString path = MapSettingsPath();
    const kvero::OwnFile file = kvero::ReadOwnFile(path);
    if (file.state == kvero::OwnFileState::Unusable) {
        loaded.state = SettingsState::Unusable;
        loaded.unusablePath = path;
        return loaded;
    }
    if (file.state == kvero::OwnFileState::Missing) {
        // A missing file is written with the defaults at once.
        SaveMapSettings(settings, error);
    } else {
        const kvero::SettingsRead record = kvero::ReadSettingsRecord(file.data, 5);
        // A record not of the expected shape is Foreign and nothing from it is used; one of that
        // shape but cut short is Damaged, and the fields it does hold are still taken.
        loaded.state = !kvero::HasSettingsShape(record, "ffttt") ? SettingsState::Foreign
                       : record.complete                          ? SettingsState::Read
                                                                  : SettingsState::Damaged;
        // The folders keep the file's bytes, the rest is its text.
        QByteArray* const folders[] = {&settings.SourceFolder, &settings.OutputFolder};
        QString* const texts[] = {&settings.HeaderText, &settings.FooterText, &settings.OutputFileName};
        for (qsizetype i = 0; loaded.state != SettingsState::Foreign && i < record.fields.size() && i < 5; ++i) {
            if (i < 2)
                *folders[i] = record.bytes[i];
            else
                *texts[i - 2] = record.fields[i];
        }
    }
    // Checked for every state that reaches this point, a Foreign file included, but a Foreign file
    // is never rewritten, so its content stays.
    if (!kvero::CanListFolder(settings.SourceFolder)) {
        settings.SourceFolder = settings.OutputFolder = kvero::DefaultFolder();
        if (loaded.state != SettingsState::Foreign)
            SaveMapSettings(settings, error);
    }
    return loaded;
}

bool SaveMapSettings(const MapSettings& settings, QString* error)
{
    // The field order here must match the reading order in LoadMapSettings: source, output,
    // header, footer, file name.
    return kvero::WriteOwnFile(MapSettingsPath(),
                                 kvero::WriteSettingsRecord(QByteArrayList{
                                     settings.SourceFolder, settings.OutputFolder, settings.HeaderText.toUtf8(),
                                     settings.FooterText.toUtf8(), settings.OutputFileName.toUtf8()}),
                                 error);
}

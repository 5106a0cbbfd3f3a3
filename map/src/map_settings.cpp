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

MapSettings LoadMapSettings(QString* error)
{
    MapSettings settings = DefaultMapSettings();
    const QString path = MapSettingsPath();
    if (const auto data = kvero::ReadWholeFile(path)) {
        const QStringList fields = kvero::ReadSettingsRecord(*data, 5).fields;
        QString* const values[] = {&settings.SourceFolder, &settings.OutputFolder, &settings.HeaderText,
                                   &settings.FooterText, &settings.OutputFileName};
        for (qsizetype i = 0; i < fields.size() && i < 5; ++i)
            *values[i] = fields[i];
    } else if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path)) {
        SaveMapSettings(settings, error);
    }
    if (!kvero::CanListFolder(settings.SourceFolder)) {
        settings.SourceFolder = settings.OutputFolder = kvero::DefaultFolder();
        SaveMapSettings(settings, error);
    }
    return settings;
}

bool SaveMapSettings(const MapSettings& settings, QString* error)
{
    return kvero::WriteWholeFile(MapSettingsPath(),
                                 kvero::WriteSettingsRecord({settings.SourceFolder, settings.OutputFolder,
                                                             settings.HeaderText, settings.FooterText,
                                                             settings.OutputFileName}),
                                 error);
}

/*
 * Keeps translit's settings in two files under the settings folder. translit.log holds the
 * folders, rename flag, site folder, length limit and replacements, one field per line, and
 * trans.log holds the prefix code. Zapis writes both files. ReadTranslitSettings lays each field
 * over the defaults in file order and stops at the first fault, reporting its kind.
 */
#include "translit_settings.h"

#include "folder_paths.h"
#include "settings_record.h"
#include "text_file.h"

namespace {

// Five fixed lines (two folders, the flag, the site folder, the limit) followed by one line per
// alphabet row.
constexpr int TranslitLogLines = 5 + TranslitAlphabet::Rows;

QByteArray NumberLine(int value)
{
    return QByteArray::number(value) + "\r\n";
}

// Leaves `value` untouched when the trimmed text is not an integer, so the caller keeps its
// default.
bool ReadNumber(const QString& field, int& value)
{
    bool ok = false;
    const int number = field.trimmed().toInt(&ok);
    if (ok)
        value = number;
    return ok;
}

}  // namespace

QString TranslitSettings::DefaultSiteFolder()
{
    return QStringLiteral("document/local/");
}

QString TranslitSettings::DefaultPrefixCode()
{
    return QStringLiteral("<li style=\"margin-top: 0; margin-bottom: 5px\">");
}

TranslitSettings TranslitSettings::Defaults()
{
    TranslitSettings settings;
    settings.sourceFolder = kvero::DefaultFolder();
    settings.outputFolder = settings.sourceFolder;
    settings.renameFlag = 1;
    Sbros(settings);
    return settings;
}

QString TranslitLogPath()
{
    return kvero::SettingsFolder() + QStringLiteral("translit.log");
}

QString TransLogPath()
{
    return kvero::SettingsFolder() + QStringLiteral("trans.log");
}

void Sbros(TranslitSettings& settings)
{
    settings.alphabet.replacements = TranslitAlphabet::defaultReplacements();
}

void Zapis(const TranslitSettings& s)
{
    const QByteArray log = kvero::WriteSettingsLines(QByteArrayList{s.sourceFolder, s.outputFolder})
                           + NumberLine(s.renameFlag) + kvero::WriteSettingsLines({s.siteFolder})
                           + NumberLine(s.lengthLimit)
                           + kvero::WriteSettingsLines(s.alphabet.replacements);
    // trans.log is written only when writing translit.log succeeded.
    if (kvero::WriteOwnFile(TranslitLogPath(), log))
        kvero::WriteOwnFile(TransLogPath(), s.prefixCode.toUtf8() + "\r\n");
}

kvero::LoadedSettings<TranslitSettings> ReadTranslitSettings()
{
    using kvero::SettingsState;
    kvero::LoadedSettings<TranslitSettings> read;
    read.values = TranslitSettings::Defaults();
    // Sets the state and returns the result; the values keep every field read before the stop and
    // defaults for the rest.
    const auto ending = [&read](SettingsState state) {
        read.state = state;
        return read;
    };
    const kvero::OwnFile log = kvero::ReadOwnFile(TranslitLogPath());
    const kvero::OwnFile prefix = kvero::ReadOwnFile(TransLogPath());
    // Either file being unusable ends the reading before anything is parsed, naming the first such
    // path, translit.log before trans.log.
    for (const auto& [file, path] : {std::pair{&log, TranslitLogPath()}, std::pair{&prefix, TransLogPath()}}) {
        if (file->state != kvero::OwnFileState::Unusable)
            continue;
        read.unusablePath = path;
        return ending(SettingsState::Unusable);
    }
    if (log.state == kvero::OwnFileState::Missing)
        return ending(SettingsState::Missing);
    const kvero::SettingsRead record = kvero::ReadSettingsRecord(log.data, TranslitLogLines);
    // Folders, the rename flag, the site folder, the limit, the replacements;
    // the numbers are checked one by one below.
    if (!kvero::HasSettingsShape(record, QByteArray("ff?t?").append(TranslitAlphabet::Rows, 't').constData()))
        return ending(SettingsState::Foreign);
    TranslitSettings& s = read.values;
    const QStringList& fields = record.fields;
    qsizetype next = 0;
    // Takes the fields one by one, as far as the file gives them.
    auto take = [&](QString& field) {
        if (next >= fields.size())
            return false;
        field = fields.at(next++);
        return true;
    };
    // The folders keep the file's bytes.
    auto takeFolder = [&](QByteArray& folder) {
        if (next >= fields.size())
            return false;
        folder = record.bytes.at(next++);
        return true;
    };
    QString number;
    // A record too short to give a field ends as Damaged, with the fields already taken kept in
    // the values.
    if (!takeFolder(s.sourceFolder) || !takeFolder(s.outputFolder) || !take(number))
        return ending(SettingsState::Damaged);
    if (!ReadNumber(number, s.renameFlag))
        return ending(SettingsState::BadNumber);
    if (!take(s.siteFolder) || !take(number))
        return ending(SettingsState::Damaged);
    if (!ReadNumber(number, s.lengthLimit))
        return ending(SettingsState::BadNumber);
    // The replacements are filled in place, so their count comes from the defaults, not from the
    // file.
    for (QString& replacement : s.alphabet.replacements) {
        if (!take(replacement))
            return ending(SettingsState::Damaged);
    }

    // An empty trans.log makes the state Damaged even when translit.log was read in full.
    if (prefix.data.isEmpty())
        return ending(SettingsState::Damaged);
    const QString text = QString::fromUtf8(prefix.data);
    qsizetype end = 0;
    // Only the first line is kept. Example: "<li>\r\n" gives "<li>".
    while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
        ++end;
    s.prefixCode = text.left(end);
    return ending(SettingsState::Read);
}

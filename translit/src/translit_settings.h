#pragma once
#include <QByteArray>
#include <QString>

#include "loaded_settings.h"
#include "translit_alphabet.h"

// Everything translit keeps between two starts. The start values are those a
// damaged settings file leaves behind for the fields it could not give.
struct TranslitSettings {
    QByteArray sourceFolder;  // the folders' bytes
    QByteArray outputFolder;
    int renameFlag = 0;
    QString siteFolder = DefaultSiteFolder();
    int lengthLimit = DefaultLengthLimit;
    TranslitAlphabet alphabet;
    QString prefixCode = DefaultPrefixCode();

    static constexpr int DefaultLengthLimit = 30;
    static QString DefaultSiteFolder();
    static QString DefaultPrefixCode();
    // The settings written when the files are missing or damaged: the
    // default folder twice, renaming on, every default.
    static TranslitSettings Defaults();
};

// translit.log: 39 lines (folders, rename flag, site folder, limit, the 34
// replacements); trans.log: the prefix code as one raw line.
QString TranslitLogPath();
QString TransLogPath();

// Restores the default replacements of the alphabet.
void Sbros(TranslitSettings& settings);

// Writes both settings files from `settings`, never through a link or into
// what is not a regular file of ours. A failure is not reported: the
// settings are then simply not kept.
void Zapis(const TranslitSettings& settings);

// Reads both files over the defaults, field by field in file order: Missing
// without translit.log, Damaged when a file ends too early (trans.log
// missing or empty), BadNumber when a number could not be read, and
// Unusable, naming the file, when either file is not a regular file of ours.
kvero::LoadedSettings<TranslitSettings> ReadTranslitSettings();

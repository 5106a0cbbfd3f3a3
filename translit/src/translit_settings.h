#pragma once
#include <QByteArray>
#include <QString>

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

enum class SettingsLoad {
    Loaded,
    Damaged,  // a file is missing or ends too early: the defaults replace it
    Stopped,  // a number could not be read; the fields read so far are set
    Foreign,  // translit.log holds no settings of this program (binary, another text)
    Unusable, // a file is a link, folder, FIFO, device, another user's, or unreadable
};

// Reads both files into `settings`, field by field in file order;
// `unusablePath` names the file that made the outcome Unusable.
SettingsLoad ReadTranslitSettings(TranslitSettings& settings, QString* unusablePath = nullptr);

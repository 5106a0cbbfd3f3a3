#pragma once
#include <QList>
#include <QString>

namespace kvero {

enum class Language { Russian, English };

// One option of a command line with its description.
struct OptionText {
    QString names;  // as shown: "-h, --help"
    QString text;
};

// What the command line help and the manual page of one program say; both are
// made from this one text, so that they never disagree.
struct ProgramTexts {
    QString command;     // "kvero-rename"
    QString usage;       // "kvero-rename [параметры] [ПАПКА]"
    QString summary;     // one line, starting in lower case
    QString description; // a paragraph
    QString argument;    // name of the path argument, empty when the program takes none
    QString argumentText;
    QList<OptionText> options;
    QString usageHeading, optionsHeading, argumentsHeading;
};

// `program` is one of "rename", "translit", "map", "mailshade", "caseflip".
ProgramTexts TextsOf(const QString& program, Language language);

// True for the programs that open a folder given on their command line.
bool TakesFolderArgument(const QString& program);

// The text of --help.
QString HelpText(const ProgramTexts& texts);

// The text of --version: the command and the suite's version.
QString VersionText(const QString& program);

}  // namespace kvero

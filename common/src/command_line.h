#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace kvero {

// What a program's command line asks for.
struct CommandLine {
    std::optional<int> exitStatus;  // set: end with this status, the output is already printed
    QString path;                   // the folder or file to open, absolute; empty when none
};

// Reads the arguments (without the program's own name) of `program`: --help and
// --version print their text to standard output and end with status 0; an
// unknown option, or an argument the program does not take, prints a message
// to standard error and ends with status 2. A relative path is made absolute
// against the current folder, as the running copy may have another one.
CommandLine ReadCommandLine(const QStringList& arguments, const QString& program);

// The same for main()'s arguments; it needs no QCoreApplication, so that
// --help also works without a display.
CommandLine ReadCommandLine(int argc, char** argv, const QString& program);

}  // namespace kvero

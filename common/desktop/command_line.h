#pragma once
#include <QByteArrayList>
#include <QString>
#include <optional>

namespace kvero {

// What a program's command line asks for.
struct CommandLine {
    std::optional<int> exitStatus;  // set: end with this status, the output is already printed
    QByteArrayList paths;           // the folder or the files to open, absolute bytes; empty when none
};

// Reads the arguments (without the program's own name) of `program`: --help and
// --version print their text to standard output and end with status 0; an
// unknown option, or an argument the program does not take, prints a message
// to standard error and ends with status 2. A program that takes a folder
// takes any number of paths (the files a file manager hands over); each
// relative one is made absolute against the current folder, as the running
// copy may have another one. Paths keep their bytes, whatever their encoding.
CommandLine ReadCommandLine(const QByteArrayList& arguments, const QString& program);

// The same for main()'s arguments; it needs no QCoreApplication, so that
// --help also works without a display.
CommandLine ReadCommandLine(int argc, char** argv, const QString& program);

}  // namespace kvero

/*
 * Parses a program's arguments into options and paths. It prints help, version or an error text
 * itself and returns the status to end with. Otherwise it returns the non-empty paths, made
 * absolute.
 */
#include "command_line.h"

#include <cstdio>

#include "absolute_path.h"
#include "program_texts.h"

namespace kvero {

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

CommandLine Fail(const QString& command, const QString& problem)
{
    Print(stderr, QStringLiteral("%1: %2\nПодробнее: %1 --help\n").arg(command, problem));
    return {2, {}};
}

}  // namespace

CommandLine ReadCommandLine(const QByteArrayList& arguments, const QString& program)
{
    const ProgramTexts texts = TextsOf(program, Language::Russian);
    QByteArrayList paths;
    bool help = false;
    bool version = false;
    bool optionsEnd = false;
    for (const QByteArray& argument : arguments) {
        // "-" and any argument not starting with '-' are paths. After "--" every argument is a
        // path, so "-- -v" yields the path "-v".
        if (optionsEnd || argument == "-" || !argument.startsWith('-')) {
            paths << argument;
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-v" || argument == "--version") {
            version = true;
        } else {
            // Only the part before '=' is named, so "--foo=bar" is reported as «--foo». The first
            // unknown option ends parsing at once, even after --help.
            return Fail(texts.command, QStringLiteral("неизвестный параметр «%1»")
                                           .arg(QString::fromLocal8Bit(argument.split('=').first())));
        }
    }
    // Help and version are acted on only after all arguments are read. Help wins when both are
    // given.
    if (help) {
        Print(stdout, HelpText(texts));
        return {0, {}};
    }
    if (version) {
        Print(stdout, VersionText(program));
        return {0, {}};
    }
    // An empty argument also counts here, so "" makes a program that takes no argument fail. Empty
    // paths are dropped only afterwards.
    if (!paths.isEmpty() && texts.argument.isEmpty())
        return Fail(texts.command, QStringLiteral("программа не принимает аргументов"));
    CommandLine command;
    for (const QByteArray& path : paths) {
        if (!path.isEmpty())
            command.paths << AbsolutePath(path);
    }
    return command;
}

CommandLine ReadCommandLine(int argc, char** argv, const QString& program)
{
    QByteArrayList arguments;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return ReadCommandLine(arguments, program);
}

}  // namespace kvero

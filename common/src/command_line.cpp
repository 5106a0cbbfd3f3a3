/*
 * Turns a program's command line into either an exit status, with its text already printed, or an
 * absolute path to open. The argv overload decodes each argument after the program's name with the
 * local file name encoding and passes them to the list overload. That overload answers --help
 * before --version and then counts the positional arguments.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <cstdio>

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
    // Status 2 marks a usage error; the path stays empty.
    return {2, {}};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments, const QString& program)
{
    const ProgramTexts texts = TextsOf(program, Language::Russian);
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The parser wants the program's name in front.
    if (!parser.parse(QStringList{texts.command} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Unknown option names come without dashes: a one-letter "x" is shown as -x, and "foo" as
        // --foo.
        return Fail(texts.command, unknown.isEmpty()
                                       ? parser.errorText()
                                       : QStringLiteral("неизвестный параметр «%1%2»")
                                             .arg(unknown.first().size() == 1 ? u"-" : u"--", unknown.first()));
    }
    if (parser.isSet(help)) {
        Print(stdout, HelpText(texts));
        return {0, {}};
    }
    if (parser.isSet(version)) {
        Print(stdout, VersionText(program));
        return {0, {}};
    }
    const QStringList paths = parser.positionalArguments();
    // A program whose texts name no argument takes none; any other takes at most one.
    const qsizetype allowed = texts.argument.isEmpty() ? 0 : 1;
    if (paths.size() > allowed)
        return Fail(texts.command, allowed == 0 ? QStringLiteral("программа не принимает аргументов")
                                                : QStringLiteral("можно указать только одну папку"));
    // No path, or an empty one, asks for nothing: no status and no path.
    if (paths.isEmpty() || paths.first().isEmpty())
        return {};
    // Run from /home/u, "docs/../pics" becomes "/home/u/pics".
    return {std::nullopt, QDir::cleanPath(QDir::current().absoluteFilePath(paths.first()))};
}

CommandLine ReadCommandLine(int argc, char** argv, const QString& program)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return ReadCommandLine(arguments, program);
}

}  // namespace kvero

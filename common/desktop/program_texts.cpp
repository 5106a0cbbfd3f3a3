/*
 * Holds the summary and description of each program of the suite in Russian and English, and
 * builds from them a ProgramTexts for one program and language, adding fixed option, argument and
 * heading texts. HelpText lays that out as --help output: a usage line, a summary line, the
 * description wrapped to 79 columns, then option and argument rows whose descriptions line up in
 * one column. VersionText adds the build's KVERO_VERSION to the command name.
 */
#include "program_texts.h"

#include <QtGlobal>
#include <algorithm>

namespace kvero {

namespace {

// One program's entry in the table; each pair is indexed 0 for Russian and 1 for English, the
// index TextsOf computes.
struct Described {
    const char* name;
    const char* summary[2];
    const char* description[2];
};

// Russian first, then English.
const Described kPrograms[] = {
    {"rename",
     {"пакетное переименование файлов и список песен",
      "renames many files of one folder at once and makes song lists"},
     {"Переименовывает сразу много файлов одной папки: вставляет или заменяет текст в именах, меняет "
      "регистр букв исполнителя и названия песни, убирает или добавляет номера треков, меняет расширения, "
      "переводит имена в транслит и обратно и составляет список песен, отсортированный по исполнителю "
      "или по названию.",
      "Renames many files of one folder in one run: inserts or replaces text in the names, changes the "
      "letter case of the artist and of the song title, strips or adds track numbers, changes extensions, "
      "converts names between Cyrillic and a Latin transliteration and makes a song list sorted by artist "
      "or by title."}},
    {"translit",
     {"имена файлов латиницей для сайта и список ссылок на них",
      "web-safe Latin file names and an HTML list of links to them"},
     {"Делает из русских имён файлов латинские имена, которые принимает любой веб-сервер (таблица замен "
      "букв, ограничение длины, знаки препинания заменяются подчёркиванием), и записывает в выходную папку "
      "список ссылок на эти файлы в HTML, kod.txt.",
      "Turns Cyrillic file names into Latin names that any web server accepts (an editable table of "
      "letter replacements, a length limit, punctuation turned into underscores) and writes an HTML list "
      "of links to the renamed files, kod.txt, into the output folder."}},
    {"map",
     {"карта сайта из заголовков выбранных страниц", "a site-map page from the titles of selected pages"},
     {"Строит страницу карты сайта: для каждой выбранной страницы исходной папки читает её заголовок и "
      "записывает строку со ссылкой между началом и концом страницы, которые можно изменить.",
      "Builds a site-map page: for every selected page of the source folder it reads the page title and "
      "writes one link line between a header and a footer that you can edit."}},
    {"mailshade",
     {"прячет адрес почты на странице от спам-роботов",
      "hides an e-mail address on a web page from spam robots"},
     {"Превращает адрес электронной почты или любой текст в коды символов HTML, по желанию в виде ссылки "
      "mailto, и кладёт результат в буфер обмена.",
      "Turns an e-mail address or any text into HTML numeric character references, optionally wrapped "
      "into a mailto link, and puts the result on the clipboard."}},
    {"caseflip",
     {"меняет регистр букв в скопированном тексте", "changes the letter case of copied text"},
     {"Меняет регистр букв текста в буфере обмена одним из пяти способов; в автоматическом режиме следит "
      "за буфером и вставляет изменённый текст обратно в программу, в которой вы работаете.",
      "Changes the letter case of the text on the clipboard in one of five ways; in its automatic mode it "
      "watches the clipboard and pastes the changed text back into the application you work in."}},
};

// Searches kPrograms by name in order; an unknown name ends the program through qFatal, so it
// never returns without a match.
const Described& Find(const QString& program)
{
    for (const Described& described : kPrograms)
        if (program == QLatin1String(described.name))
            return described;
    qFatal("No texts are written for the program \"%s\"", qPrintable(program));
}

}  // namespace

bool TakesFolderArgument(const QString& program)
{
    // Only these three get the FOLDER | FILE... argument; mailshade and caseflip get no argument
    // row and no argument in their usage line.
    return program == u"rename" || program == u"translit" || program == u"map";
}

ProgramTexts TextsOf(const QString& program, Language language)
{
    const Described& described = Find(program);
    // i picks the column of summary and description; the other texts choose by russian.
    const int i = language == Language::Russian ? 0 : 1;
    const bool russian = language == Language::Russian;
    ProgramTexts texts;
    texts.command = QStringLiteral("kvero-") + program;
    texts.summary = QString::fromUtf8(described.summary[i]);
    texts.description = QString::fromUtf8(described.description[i]);
    if (TakesFolderArgument(program)) {
        texts.argument = russian ? QStringLiteral("ПАПКА | ФАЙЛ...") : QStringLiteral("FOLDER | FILE...");
        texts.argumentText =
            russian ? QStringLiteral("Папка, которую открыть как исходную. Если указаны файлы, открывается "
                                     "их папка и эти файлы выделяются (файлы других папок не выделяются, "
                                     "об этом говорит сообщение). Если программа уже запущена, папку "
                                     "открывает её окно.")
                    : QStringLiteral("The folder to open as the source folder. Given files, their folder "
                                     "opens with those files selected (files of other folders are not, "
                                     "and a message says so). When the program is already running, its "
                                     "window opens the folder.");
    }
    // For rename in English this gives "kvero-rename [options] [FOLDER | FILE...]"; for caseflip
    // just "kvero-caseflip [options]".
    texts.usage = texts.command + (russian ? QStringLiteral(" [параметры]") : QStringLiteral(" [options]"));
    if (!texts.argument.isEmpty())
        texts.usage += QStringLiteral(" [%1]").arg(texts.argument);
    // Every program lists the same two options, help and version.
    texts.options = {
        {QStringLiteral("-h, --help"),
         russian ? QStringLiteral("Показать эту справку и выйти.") : QStringLiteral("Show this help and exit.")},
        {QStringLiteral("-v, --version"),
         russian ? QStringLiteral("Показать версию и выйти.") : QStringLiteral("Show the version and exit.")},
    };
    texts.usageHeading = russian ? QStringLiteral("Использование:") : QStringLiteral("Usage:");
    texts.optionsHeading = russian ? QStringLiteral("Параметры:") : QStringLiteral("Options:");
    texts.argumentsHeading = russian ? QStringLiteral("Аргументы:") : QStringLiteral("Arguments:");
    return texts;
}

namespace {

// `text` broken into lines of at most `width` characters at spaces; every
// line but the first starts with `indent` spaces.
QString Wrapped(const QString& text, qsizetype width, qsizetype indent)
{
    QString wrapped;
    // Starting at indent counts the columns the caller's prefix already fills on the first line,
    // so the first line keeps to width too.
    qsizetype lineLength = indent;
    // SkipEmptyParts folds runs of spaces into one, and only spaces break lines, so a newline
    // inside the text stays part of its word.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A word that would pass width opens a new line, but never as the first word of a line, so
        // a word longer than the room stays whole; with width 79 and 70 columns used, a 9-letter
        // word breaks (70+1+9=80) and an 8-letter one fits (79).
        if (lineLength > indent && lineLength + 1 + word.size() > width) {
            wrapped += u'\n' + QString(indent, u' ');
            lineLength = indent;
        } else if (lineLength > indent) {
            wrapped += u' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

constexpr qsizetype kHelpWidth = 79;

}  // namespace

QString HelpText(const ProgramTexts& texts)
{
    // Width is the longest of the argument and option names: 16 for "FOLDER | FILE...", else 13
    // for "-v, --version".
    qsizetype width = texts.argument.size();
    for (const OptionText& option : texts.options)
        width = std::max(width, option.names.size());
    // A row is two spaces, the names padded to width, two more spaces and the text, which so
    // starts at column width+4; its wrapped lines are indented to that same column.
    const auto row = [width](const QString& names, const QString& text) {
        return QStringLiteral("  ") + names.leftJustified(width) + QStringLiteral("  ")
               + Wrapped(text, kHelpWidth, width + 4) + u'\n';
    };
    // The usage line, then the command, a dash and the summary ending in a period, a blank line,
    // the description wrapped from column 0, a blank line and the options heading.
    QString help = texts.usageHeading + u' ' + texts.usage + u'\n' + texts.command + QStringLiteral(" — ") + texts.summary + QStringLiteral(".\n\n")
                   + Wrapped(texts.description, kHelpWidth, 0) + QStringLiteral("\n\n") + texts.optionsHeading + u'\n';
    for (const OptionText& option : texts.options)
        help += row(option.names, option.text);
    // Programs without an argument get no arguments section at all.
    if (!texts.argument.isEmpty())
        help += u'\n' + texts.argumentsHeading + u'\n' + row(texts.argument, texts.argumentText);
    return help;
}

QString VersionText(const QString& program)
{
    // KVERO_VERSION comes from the build; the text ends with a newline, as HelpText's does.
    return QStringLiteral("kvero-%1 %2\n").arg(program, QStringLiteral(KVERO_VERSION));
}

}  // namespace kvero

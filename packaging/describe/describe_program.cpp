// Writes what the package says about a program, from the texts of its --help:
//   describe_program OUTPUT man PROGRAM ru|en
//   describe_program OUTPUT metainfo PROGRAM DESKTOP_FILE [SCREENSHOT_BASE_URL]
#include <QFile>
#include <cstdio>

#include "manual_page.h"
#include "metainfo.h"
#include "program_texts.h"

namespace {

// Name= and Name[ru]= of a desktop entry.
ProgramNames NamesIn(const QString& desktopFile)
{
    // If the file cannot be opened, both names stay empty, and main reports that as a missing
    // name.
    ProgramNames names;
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // "Name[ru]=" does not begin with "Name=", so no line matches both tests; a later matching
        // line overwrites an earlier one, so the last one in the file wins.
        if (line.startsWith(u"Name="))
            names.english = line.mid(5);
        else if (line.startsWith(u"Name[ru]="))
            names.russian = line.mid(9);
    }
    return names;
}

}  // namespace

int main(int argc, char** argv)
{
    // The list starts at argv[2], so args[0] is the mode and the output path argv[1] is kept out:
    // "describe_program out.1 man rename ru" gives man, rename, ru.
    const QStringList args = [&] {
        QStringList list;
        for (int i = 2; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (argc < 2)
        return 2;
    QString out;
    if (args.size() == 3 && args[0] == u"man") {
        // Any word other than "ru" gives English.
        const auto language = args[2] == u"ru" ? kvero::Language::Russian : kvero::Language::English;
        out = ManualPage(kvero::TextsOf(args[1], language), language);
    } else if ((args.size() == 3 || args.size() == 4) && args[0] == u"metainfo") {
        const ProgramNames names = NamesIn(args[2]);
        if (names.english.isEmpty() || names.russian.isEmpty()) {
            // argv[4] is args[2], the desktop file.
            std::fprintf(stderr, "describe_program: no Name= and Name[ru]= in %s\n", argv[4]);
            return 1;
        }
        // With no fourth argument, value(3) is empty, and Metainfo then leaves out the
        // screenshots.
        out = Metainfo(args[1], names, args.value(3));
    } else {
        std::fputs("usage: describe_program OUTPUT man PROGRAM ru|en\n"
                   "       describe_program OUTPUT metainfo PROGRAM DESKTOP_FILE [SCREENSHOT_BASE_URL]\n",
                   stderr);
        return 2;
    }
    // The output is opened only after the text is built, so a usage error or a missing name leaves
    // an existing file untouched.
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(out.toUtf8()) < 0) {
        std::fprintf(stderr, "describe_program: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

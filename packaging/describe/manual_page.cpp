/*
 * Builds the text of a man(7) page from a program's help texts. Roff prepares each piece of text
 * for a roff line, and Heading turns a heading into a section line. ManualPage joins the title,
 * Name, Synopsis, Description and options sections, plus an arguments section when there is an
 * argument.
 */
#include "manual_page.h"

namespace {

// Text for a roff line: backslashes and hyphens marked, and a line that would
// begin with a control character kept as text.
QString Roff(const QString& text)
{
    // Backslashes are replaced before hyphens, so the backslashes added for hyphens are not
    // doubled: "a-b\c" becomes "a\-b\ec".
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

QString Heading(const QString& heading)
{
    // One trailing colon is dropped after upper-casing, so "Options:" gives ".SH OPTIONS".
    QString title = heading.toUpper();
    if (title.endsWith(u':'))
        title.chop(1);
    return QStringLiteral(".SH ") + title + u'\n';
}

}  // namespace

QString ManualPage(const kvero::ProgramTexts& texts, kvero::Language language)
{
    const bool russian = language == kvero::Language::Russian;
    QString page = QStringLiteral(".\\\" -*- coding: UTF-8 -*-\n");
    page += QStringLiteral(".TH %1 1 \"\" \"kvero %2\" \"Kvero\"\n")
                .arg(Roff(texts.command.toUpper()), QStringLiteral(KVERO_VERSION));
    page += Heading(russian ? QStringLiteral("Имя") : QStringLiteral("Name"));
    page += Roff(texts.command) + QStringLiteral(" \\- ") + Roff(texts.summary) + u'\n';
    page += Heading(russian ? QStringLiteral("Обзор") : QStringLiteral("Synopsis"));
    // The first word of the usage is set bold and the rest is set plain on the next line: "rename
    // [options] FILE" gives ".B rename", then "[options] FILE".
    page += QStringLiteral(".B ") + Roff(texts.usage.section(u' ', 0, 0)) + u'\n'
            + Roff(texts.usage.section(u' ', 1)) + u'\n';
    page += Heading(russian ? QStringLiteral("Описание") : QStringLiteral("Description"));
    page += Roff(texts.description) + u'\n';
    page += Heading(texts.optionsHeading);
    for (const kvero::OptionText& option : texts.options)
        page += QStringLiteral(".TP\n.B ") + Roff(option.names) + u'\n' + Roff(option.text) + u'\n';
    // A program without an argument gets no arguments section at all, not an empty one.
    if (!texts.argument.isEmpty()) {
        page += Heading(texts.argumentsHeading);
        page += QStringLiteral(".TP\n.I ") + Roff(texts.argument) + u'\n' + Roff(texts.argumentText) + u'\n';
    }
    return page;
}

/*
 * Keeps a fixed table with one entry per program of the suite, and the texts built from it: lookup
 * by name, the HTML list of the other programs, and the licence agreement. The table's order sets
 * the order of that list. AboutProgramNamed ends the process on a name outside the table, so
 * callers must pass one of the five names.
 */
#include "about_programs.h"

#include <QFile>
#include <QtGlobal>

#include "about_resources.h"

namespace kvero {

namespace {

// Used as the web tooltip of the first four entries; the spaces at both ends are part of the
// tooltip text.
const QString kWebTooltip =
    QStringLiteral(" Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ");
const QString kHangoverTooltip = QStringLiteral(" Привет с большого бодуна ");

// Fields in AboutProgram's order: name, summary, inTaskBar, closesWithMainWindow,
// focusSinkOnClose, messengerLink, blinks, unfold, folded width and height, unfolded size (in
// twips), web tooltip, picture tooltip, message icon. For rename, 6300 by 7680 twips become a 420
// by 480 pixel window.
const AboutProgram kPrograms[] = {
    {QStringLiteral("rename"), QStringLiteral("пакетное переименование файлов и список песен"),
     false, true, false, true, true, AboutUnfold::Wider, 6300, 7680, 9045, kWebTooltip, {},
     MessageIcon::None},
    {QStringLiteral("translit"), QStringLiteral("имена файлов латиницей для сайта и список ссылок на них"),
     false, true, false, false, true, AboutUnfold::Taller, 10500, 3480, 5490, kWebTooltip, {},
     MessageIcon::Information},
    {QStringLiteral("map"), QStringLiteral("карта сайта из заголовков выбранных страниц"),
     false, true, false, false, true, AboutUnfold::Taller, 10500, 3480, 5490, kWebTooltip, {},
     MessageIcon::None},
    {QStringLiteral("mailshade"), QStringLiteral("прячет адрес почты на странице от спам-роботов"),
     false, true, false, true, true, AboutUnfold::WiderHidingStory, 6300, 7080, 9045, kWebTooltip,
     kHangoverTooltip, MessageIcon::None},
    {QStringLiteral("caseflip"), QStringLiteral("меняет регистр букв в выделенном тексте"),
     true, false, true, true, false, AboutUnfold::Wider, 6900, 7380, 9555,
     QStringLiteral(" Бесплатные программы для школ и не только ... "), kHangoverTooltip, MessageIcon::None},
};

// Ends with an empty line, so the English licence text that LicenceText appends starts on a line
// of its own.
const QString kLicenceRetold = QStringLiteral(
    "Лицензионное соглашение\n"
    "\n"
    "Программы набора Kvero (rename, translit, map, mailshade и caseflip) распространяются "
    "свободно по лицензии MIT.\n"
    "\n"
    "Вы можете бесплатно использовать программы, копировать их, изменять, объединять с другими "
    "программами, публиковать, распространять, сублицензировать и продавать их копии, а также "
    "разрешать это тем, кому Вы их передаёте. Единственное условие: в каждую копию программ или их "
    "существенной части должны входить уведомление об авторских правах и текст этого разрешения.\n"
    "\n"
    "Программы предоставляются «как есть», без каких-либо гарантий, явных или подразумеваемых, в том "
    "числе гарантий пригодности для продажи или для определённой цели и отсутствия нарушений чужих "
    "прав. Ни авторы, ни правообладатели ни в каком случае не отвечают по искам о возмещении ущерба, "
    "убытков или иным требованиям, возникшим из программ, их использования или иных действий с ними.\n"
    "\n"
    "Этот пересказ дан для удобства; силу имеет подлинный текст лицензии на английском языке:\n"
    "\n");

}  // namespace

const AboutProgram& AboutProgramNamed(const QString& name)
{
    // A linear search over five entries; the reference returned points into the static table, so
    // it stays valid for as long as the program runs, and AboutWindow keeps it as a member.
    for (const AboutProgram& program : kPrograms)
        if (program.name == name)
            return program;
    // qFatal ends the process, so the function never reaches its end without returning.
    qFatal("No About window is made for the program \"%s\"", qPrintable(name));
}

QString OtherProgramsText(const QString& name)
{
    QString paragraphs;
    // Only the named program is skipped, so a name outside the table yields all five paragraphs.
    for (const AboutProgram& program : kPrograms)
        if (program.name != name)
            paragraphs += QStringLiteral("<p><b>") + program.name + QStringLiteral("</b> — ") + program.summary +
                          QStringLiteral("</p>");
    return paragraphs;
}

QString LicenceText()
{
    // Called before the resource file is opened, as HelpText also does, so either of them may be
    // the first to read.
    LoadAboutResources();
    QFile licence(QStringLiteral(":/LICENSE"));
    licence.open(QIODevice::ReadOnly);  // compiled in: cannot fail
    return kLicenceRetold + QString::fromUtf8(licence.readAll());
}

}  // namespace kvero

/*
 * Builds the AppStream metainfo XML of one program in English and Russian. Metainfo reads both
 * languages' help texts and writes the component's id, licenses, name, summary, description,
 * launchable, binary and content rating. Translated writes each text as an English element
 * followed by a Russian element. When a screenshot base is given, it writes one screenshot for
 * each ScreenshotsOf entry.
 */
#include "metainfo.h"

#include <QXmlStreamWriter>

#include "program_texts.h"

namespace {

// A null file means the picture is named after the program, as worked out in Metainfo.
struct Screenshot {
    const char* file;  // in docs/
    const char* caption[2];  // English, Russian
};

// Only "rename" has three pictures; any other program gets one main-window picture with a null
// file.
QList<Screenshot> ScreenshotsOf(const QString& program)
{
    if (program == u"rename")
        return {{"rename.png", {"Main window", "Главное окно"}},
                {"rename-settings.png", {"Dictionaries", "Словари"}},
                {"rename-about.png", {"About and help", "О программе и помощь"}}};
    return {{nullptr, {"Main window", "Главное окно"}}};
}

// Only the first character is upper-cased, so "renames files" becomes "Renames files", and an
// empty text stays empty.
QString Sentence(const QString& text)
{
    return text.left(1).toUpper() + text.mid(1);
}

// An English element followed by its Russian twin.
void Translated(QXmlStreamWriter& xml, const QString& element, const QString& english, const QString& russian)
{
    xml.writeTextElement(element, english);
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("ru"));
    xml.writeCharacters(russian);
    xml.writeEndElement();
}

}  // namespace

QString Metainfo(const QString& program, const ProgramNames& names, const QString& screenshotBase)
{
    const kvero::ProgramTexts english = kvero::TextsOf(program, kvero::Language::English);
    const kvero::ProgramTexts russian = kvero::TextsOf(program, kvero::Language::Russian);
    QString out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("component"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("desktop-application"));
    xml.writeTextElement(QStringLiteral("id"), QStringLiteral("org.kvero.") + program);
    xml.writeTextElement(QStringLiteral("metadata_license"), QStringLiteral("MIT"));
    xml.writeTextElement(QStringLiteral("project_license"), QStringLiteral("MIT"));
    Translated(xml, QStringLiteral("name"), names.english, names.russian);
    Translated(xml, QStringLiteral("summary"), Sentence(english.summary), Sentence(russian.summary));
    xml.writeStartElement(QStringLiteral("description"));
    Translated(xml, QStringLiteral("p"), english.description, russian.description);
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("developer_name"), QStringLiteral("Kvero developers"));
    xml.writeStartElement(QStringLiteral("launchable"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("desktop-id"));
    // The desktop id is the English command plus ".desktop".
    xml.writeCharacters(english.command + QStringLiteral(".desktop"));
    xml.writeEndElement();
    if (!screenshotBase.isEmpty()) {
        xml.writeStartElement(QStringLiteral("screenshots"));
        bool first = true;
        for (const Screenshot& shot : ScreenshotsOf(program)) {
            xml.writeStartElement(QStringLiteral("screenshot"));
            // Only the first screenshot is marked as the default.
            if (first)
                xml.writeAttribute(QStringLiteral("type"), QStringLiteral("default"));
            first = false;
            Translated(xml, QStringLiteral("caption"), QString::fromUtf8(shot.caption[0]),
                       QString::fromUtf8(shot.caption[1]));
            // The image address is the base and the file joined with nothing between them, so for
            // "map" with base B it is B + "map.png"; the base has to end with "/".
            const QString file = shot.file ? QString::fromUtf8(shot.file) : program + QStringLiteral(".png");
            xml.writeTextElement(QStringLiteral("image"), screenshotBase + file);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("provides"));
    xml.writeTextElement(QStringLiteral("binary"), english.command);
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("content_rating"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("oars-1.1"));
    // writeEmptyElement needs no end tag of its own, so this call closes the component element.
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

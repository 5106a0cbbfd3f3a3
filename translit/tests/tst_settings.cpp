/*
 * Tests how the translit settings window loads, repairs and saves its two files, translit.log and
 * trans.log. Each test opens the form through TranslitFixture, which init sets up afresh, finds
 * controls by object name, and compares file bytes read back. translit.log holds two quoted folder
 * paths, a rename flag, a quoted site path, a length limit and one quoted line per alphabet row,
 * each ended by CRLF, while trans.log holds the prefix code. cleanup removes any folder picker a
 * test installs.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include "folder_dialog.h"
#include "read_file.h"
#include "settings_record.h"
#include "translit_fixture.h"
#include "translit_settings.h"

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.setUp(); }
    // An empty picker drops the stub installed by quotesSurviveRestart so it cannot reach later
    // tests.
    void cleanup() { kvero::SetFolderPicker({}); }

    void firstStartWritesDefaults();
    void damagedSettingsAreReset_data();
    void damagedSettingsAreReset();
    void unreadableNumberStopsLoading_data();
    void unreadableNumberStopsLoading();
    void quotesSurviveRestart();
    void resetKeepsLimitAndRenameFlag();
    void filesNotOurs_data();
    void filesNotOurs();

private:
    // translit.log as the defaults write it, with `home` as both folders.
    static QByteArray defaultLog(const QString& home);

    TranslitFixture fixture;
};

QByteArray TestSettings::defaultLog(const QString& home)
{
    // Five header lines come first (home twice, flag 1, the site path, limit 30), then one quoted
    // line per default replacement, in order.
    QByteArray log = "\"" + home.toUtf8() + "\"\r\n\"" + home.toUtf8() + "\"\r\n1\r\n\"document/local/\"\r\n30\r\n";
    for (const QString& replacement : TranslitAlphabet::defaultReplacements())
        log += "\"" + replacement.toUtf8() + "\"\r\n";
    return log;
}

void TestSettings::firstStartWritesDefaults()
{
    const auto form = fixture.open();

    const QByteArray log = testsupport::ReadFile(fixture.settingsPath("translit.log"));
    QCOMPARE(log, defaultLog(fixture.home()));
    // Splitting on '\n' leaves the '\r' on each piece; index 5 is alphabet row 0, so indexes 32
    // and 34 are rows 27 and 29.
    QCOMPARE(log.split('\n').at(32), QByteArray("\"\"\r"));  // rows Ъ and Ь are empty
    QCOMPARE(log.split('\n').at(34), QByteArray("\"\"\r"));
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("trans.log")),
             QByteArray("<li style=\"margin-top: 0; margin-bottom: 5px\">\r\n"));

    QCOMPARE(fixture.control<QLabel>(*form, "Label2")->text(), fixture.home());
    QCOMPARE(fixture.control<QLabel>(*form, "Label8")->text(), fixture.home());
    const auto* check1 = fixture.control<QCheckBox>(*form, "Check1");
    QVERIFY(check1->isVisible());
    QVERIFY(check1->isChecked());
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text2")->text(), "30");
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text3")->text(), TranslitSettings::DefaultPrefixCode());
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text4")->text(), "document/local/");
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text1(26)")->text(), "shh");
    // A clean first start shows no message box.
    QVERIFY(fixture.messages.texts.isEmpty());
}

void TestSettings::damagedSettingsAreReset_data()
{
    // With 20 lines kept, the five header lines and only the first fifteen alphabet rows remain.
    QTest::addColumn<int>("logLines");       // lines of translit.log kept
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<bool>("transLog");

    QTest::newRow("translit.log ends after line 20") << 20 << true << true;
    QTest::newRow("source folder gone") << 39 << false << true;
    QTest::newRow("trans.log missing") << 39 << true << false;
}

// Every damage resets all settings, the alphabet included, with both folders at home.
void TestSettings::damagedSettingsAreReset()
{
    QFETCH(int, logLines);
    QFETCH(bool, sourceExists);
    QFETCH(bool, transLog);
    const QString source = fixture.folder("docs");
    if (!sourceExists)
        QDir(source).removeRecursively();
    // Every field differs from its default (flag 0, site "site/", limit 12, each row "x"), so a
    // reset shows up in each one checked below.
    QByteArrayList lines = {"\"" + source.toUtf8() + "\"", "\"" + source.toUtf8() + "\"", "0",
                            "\"site/\"", "12"};
    for (int row = 0; row < TranslitAlphabet::Rows; ++row)
        lines << "\"x\"";
    // The trailing CRLF ends the last kept line like the others, so the only damage is the missing
    // lines.
    fixture.write(fixture.settingsPath("translit.log"), lines.mid(0, logLines).join("\r\n") + "\r\n");
    if (transLog)
        fixture.write(fixture.settingsPath("trans.log"), "<li>\r\n");

    const auto form = fixture.open();
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("translit.log")), defaultLog(fixture.home()));
    // Even an existing trans.log is rewritten with the default prefix when a reset happens.
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("trans.log")), TranslitSettings::DefaultPrefixCode().toUtf8() + "\r\n");
    QCOMPARE(fixture.control<QLabel>(*form, "Label2")->text(), fixture.home());
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text1(0)")->text(), "a");
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text2")->text(), "30");
    QVERIFY(fixture.control<QCheckBox>(*form, "Check1")->isChecked());
}

void TestSettings::unreadableNumberStopsLoading_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("limit");
    QTest::addColumn<QByteArray>("savedTail");  // translit.log after the folders, once closed
    QTest::addColumn<QString>("siteShown");

    QByteArray alphabet;
    for (const QString& replacement : TranslitAlphabet::defaultReplacements())
        alphabet += "\"" + replacement.toUtf8() + "\"\r\n";
    // An unreadable flag stops loading before the site, so the site, limit and alphabet stay at
    // the window's defaults, and the saved flag is 1 because the box stays ticked.
    QTest::newRow("rename flag") << QByteArray("x") << QByteArray("12")
                                 << "1\r\n\"document/local/\"\r\n30\r\n" + alphabet << "document/local/";
    // Here the flag 0 and "site/" are read and used, and only the limit falls back to 30.
    QTest::newRow("length limit") << QByteArray("0") << QByteArray("x")
                                  << "0\r\n\"site/\"\r\n30\r\n" + alphabet << "site/";
}

// Loading stops at the number: the fields read are shown and used, the rest
// keep what the window shows, and that is what closing saves.
void TestSettings::unreadableNumberStopsLoading()
{
    QFETCH(QByteArray, flag);
    QFETCH(QByteArray, limit);
    QFETCH(QByteArray, savedTail);
    QFETCH(QString, siteShown);
    const QString source = fixture.folder("docs");
    const QByteArray folders = "\"" + source.toUtf8() + "\"\r\n\"" + source.toUtf8() + "\"\r\n";
    QByteArray log = folders + flag + "\r\n\"site/\"\r\n" + limit + "\r\n";
    for (int row = 0; row < TranslitAlphabet::Rows; ++row)
        log += "\"q\"\r\n";
    fixture.write(fixture.settingsPath("translit.log"), log);
    fixture.write(fixture.settingsPath("trans.log"), "<li>\r\n");

    const auto form = fixture.open();
    // Opening leaves translit.log byte for byte as written; only closing rewrites it.
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("translit.log")), log);
    QCOMPARE(fixture.control<QLabel>(*form, "Label2")->text(), source);
    // "x" leaves the box at its ticked default and "0" unticks it, which both match flag != "0".
    QCOMPARE(fixture.control<QCheckBox>(*form, "Check1")->isChecked(), flag != "0");
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text2")->text(), "30");
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text4")->text(), siteShown);
    // The "q" rows come after the stop, so row 0 still shows the default "a".
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text1(0)")->text(), "a");
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text3")->text(), TranslitSettings::DefaultPrefixCode());

    form->close();
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("translit.log")), folders + savedTail);
    // The "<li>" in trans.log is not shown either, so closing writes the default prefix over it.
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("trans.log")), TranslitSettings::DefaultPrefixCode().toUtf8() + "\r\n");
}

void TestSettings::quotesSurviveRestart()
{
    const QString quoted = fixture.folder("my \"docs\"");
    // The picker returns the fixture path minus its last character, yet Label2 is expected to show
    // the full path after the restart.
    kvero::SetFolderPicker([&](QWidget*, const QByteArray&) { return QFile::encodeName(quoted.chopped(1)); });
    const QString prefix = R"(<li class="a" style="color: red">)";
    {
        const auto form = fixture.open();
        QTest::mouseClick(fixture.control<QLabel>(*form, "Label2"), Qt::LeftButton);
        auto* text3 = fixture.control<QLineEdit>(*form, "Text3");
        text3->setText(prefix);
        fixture.leave(text3);
        auto* text1 = fixture.control<QLineEdit>(*form, "Text1(33)");
        // Quotes inside an alphabet value, like those in the folder name and prefix, must survive
        // the quoted file format.
        text1->setText(R"(-"-)");
        fixture.leave(text1);
    }
    const auto form = fixture.open();
    QCOMPARE(fixture.control<QLabel>(*form, "Label2")->text(), quoted);
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text3")->text(), prefix);
    QCOMPARE(fixture.control<QLineEdit>(*form, "Text1(33)")->text(), R"(-"-)");
}

void TestSettings::resetKeepsLimitAndRenameFlag()
{
    const auto form = fixture.open();
    auto* text2 = fixture.control<QLineEdit>(*form, "Text2");
    auto* text4 = fixture.control<QLineEdit>(*form, "Text4");
    auto* row5 = fixture.control<QLineEdit>(*form, "Text1(5)");
    auto* check1 = fixture.control<QCheckBox>(*form, "Check1");
    text2->setText("12");
    fixture.leave(text2);
    text4->setText("files/");
    fixture.leave(text4);
    row5->setText("ye");
    fixture.leave(row5);
    check1->click();

    // Command3 resets the alphabet and the site path, but the limit and the unticked flag must
    // survive, on screen and in the file.
    fixture.control<QPushButton>(*form, "Command3")->click();
    QCOMPARE(row5->text(), "e");
    QCOMPARE(text4->text(), "document/local/");
    QCOMPARE(text2->text(), "12");
    QVERIFY(!check1->isChecked());
    const QByteArrayList lines = testsupport::ReadFile(fixture.settingsPath("translit.log")).split('\n');
    // Indexes 2, 3 and 4 are the flag, site and limit lines, and index 10 is alphabet row 5.
    QCOMPARE(lines.at(2), "0\r");
    QCOMPARE(lines.at(3), "\"document/local/\"\r");
    QCOMPARE(lines.at(4), "12\r");
    QCOMPARE(lines.at(10), "\"e\"\r");
}



void TestSettings::filesNotOurs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::newRow("trans.log a FIFO") << "trans.log" << "fifo";
    QTest::newRow("translit.log a link") << "translit.log" << "link";
    QTest::newRow("translit.log another program's text") << "translit.log" << "text";
}

// A settings file that is not a regular file of ours holds up nothing, is
// named once, and is neither read nor replaced; another program's text in
// translit.log gives the defaults and is not rewritten at start-up.
void TestSettings::filesNotOurs()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    const QString path = fixture.settingsPath(file);
    // The target lies outside the settings folder so that a write through the link would show up
    // in its contents.
    const QString elsewhere = fixture.folder("elsewhere") + "target";
    const QByteArray foreign = "[section]\nkey=value\n";
    fixture.write(elsewhere, foreign);
    // The settings folder must exist before a FIFO or link can be created inside it.
    QDir().mkpath(QFileInfo(path).path());
    // mkfifo returns 0 on success; the FIFO must never be opened for reading, or the start-up
    // would block.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "link")
        QVERIFY(QFile::link(elsewhere, path));
    else
        fixture.write(path, foreign);
    {
        const auto form = fixture.open();
        QCOMPARE(fixture.control<QLabel>(*form, "Label2")->text(), fixture.home());
        QCOMPARE(fixture.control<QLineEdit>(*form, "Text1(0)")->text(), "a");
        // Foreign text only yields the defaults: no message, the file untouched, and the save
        // checks below are skipped by returning.
        if (kind == "text") {
            QVERIFY(fixture.messages.texts.isEmpty());
            QCOMPARE(testsupport::ReadFile(path), foreign);
            return;
        }
        // Exactly one message, naming the unusable path.
        QCOMPARE(fixture.messages.texts.size(), 1);
        QCOMPARE(fixture.messages.texts[0], kvero::UnusableSettingsText(path));
        // Leaving Text2 triggers a save, which must neither add a second message nor write through
        // the path.
        fixture.leave(fixture.control<QLineEdit>(*form, "Text2"));  // a save
    }
    QCOMPARE(fixture.messages.texts.size(), 1);
    QCOMPARE(testsupport::ReadFile(elsewhere), foreign);
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), kind == "link");
    // The path stays a link or a FIFO; it is never replaced by a regular file.
    QCOMPARE(after.isFile() && !after.isSymLink(), false);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

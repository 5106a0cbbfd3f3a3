/*
 * Tests reading and writing map.log, a single record of five quoted, comma-separated fields ended
 * by CR LF. The cases are a first start, records of several shapes, folder bytes that are not
 * UTF-8, and a settings folder that cannot be made. Each test starts with map.log removed. The
 * fixture's private home under root_ provides the home and site folders that the records name.
 */
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "map_settings.h"
#include "private_home.h"
#include "text_file.h"

namespace {

// The defaults that a start with no usable record falls back to.
const QByteArray kHeader = "<html>\r\n<head>\r\n<title>Карта сайта</title>\r\n</head>\r\n<body>\r\n";
const QByteArray kFooter = "</body>\r\n</html>\r\n";

}  // namespace

class MapSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstStart();
    void load_data();
    void load();
    void legacyFolderReadsBackExactly();
    void unwritable();

private:
    QByteArray withFolders(QByteArray text) const;

    QTemporaryDir root_;
    QString home_;
    QString site_;
};

void MapSettingsFile::initTestCase()
{
    QVERIFY(root_.isValid());
    home_ = root_.filePath("home/");
    site_ = root_.filePath("site/");
    // After this, the settings path and the default folders are expected under root_, as
    // firstStart checks.
    testsupport::UsePrivateHome(root_.path());
    QVERIFY(QDir().mkpath(site_));
}

void MapSettingsFile::init()
{
    // Every test starts with no map.log.
    QFile::remove(MapSettingsPath());
}

// $HOME and $SITE in a row stand for the two folders of the fixture.
QByteArray MapSettingsFile::withFolders(QByteArray text) const
{
    return text.replace("$HOME", home_.toUtf8()).replace("$SITE", site_.toUtf8());
}

void MapSettingsFile::firstStart()
{
    QCOMPARE(MapSettingsPath(), root_.filePath("config/kvero/map.log"));
    QString error;
    const MapSettings settings = LoadMapSettings(&error).values;
    QCOMPARE(error, QString());
    QCOMPARE(settings.SourceFolder, home_);
    QCOMPARE(settings.OutputFolder, home_);
    QCOMPARE(settings.HeaderText.toUtf8(), kHeader);
    QCOMPARE(settings.FooterText.toUtf8(), kFooter);
    QCOMPARE(settings.OutputFileName, QString("robot.htm"));
    // A first start writes the defaults back as a record, so the file exists from then on.
    QCOMPARE(kvero::ReadWholeFile(MapSettingsPath()).value_or("missing"),
             withFolders("\"$HOME\",\"$HOME\",\"" + kHeader + "\",\"" + kFooter + "\",\"robot.htm\"\r\n"));
}

void MapSettingsFile::load_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("afterwards");

    // A valid record loads field by field and is left exactly as it was, CR LF inside the quotes
    // included.
    const QByteArray kept = "\"$SITE\",\"$HOME\",\"<p>\r\nH\r\n\",\"F\r\n\",\"index.htm\"\r\n";
    QTest::newRow("kept") << kept << QStringList{"$SITE", "$HOME", "<p>\r\nH\r\n", "F\r\n", "index.htm"} << kept;
    // A doubled quote inside a field stands for one quote, and saving doubles it again.
    const QByteArray quoted = "\"$SITE\",\"$SITE\",\"<meta charset=\"\"utf-8\"\">\r\n\",\"F\",\"a.htm\"\r\n";
    QTest::newRow("quote in header")
        << quoted << QStringList{"$SITE", "$SITE", "<meta charset=\"utf-8\">\r\n", "F", "a.htm"} << quoted;
    // A source folder that no longer exists sends both folders back to home, and the record is
    // rewritten to match.
    QTest::newRow("source folder gone")
        << QByteArray("\"$SITE/gone/\",\"$SITE\",\"H\",\"F\",\"x.htm\"\r\n")
        << QStringList{"$HOME", "$HOME", "H", "F", "x.htm"}
        << QByteArray("\"$HOME\",\"$HOME\",\"H\",\"F\",\"x.htm\"\r\n");
    // Missing trailing fields take defaults, but the short record itself is not rewritten.
    const QByteArray three = "\"$SITE\",\"$SITE\",\"H\"\r\n";
    QTest::newRow("three fields")
        << three << QStringList{"$SITE", "$SITE", "H", kFooter, "robot.htm"} << three;
    // An unclosed quote keeps the two fields before it; the field it opens and every later one
    // take defaults.
    const QByteArray unclosed = "\"$SITE\",\"$SITE\",\"H\r\n";
    QTest::newRow("unclosed quote")
        << unclosed << QStringList{"$SITE", "$SITE", kHeader, kFooter, "robot.htm"} << unclosed;
    // Unlike a first start, an empty file loads all defaults and stays empty.
    QTest::newRow("empty file") << QByteArray() << QStringList{"$HOME", "$HOME", kHeader, kFooter, "robot.htm"}
                                << QByteArray();
    // Not a record of map.log: nothing of it is taken, and it is not rewritten.
    const QByteArray binary("\x01\x02\xff\0\"", 5);
    QTest::newRow("binary bytes") << binary << QStringList{"$HOME", "$HOME", kHeader, kFooter, "robot.htm"} << binary;
    const QByteArray csv = "name,price,count,place,note\r\n";
    // Five unquoted fields do not make a record either: nothing is taken, and the file is kept.
    QTest::newRow("another program's record")
        << csv << QStringList{"$HOME", "$HOME", kHeader, kFooter, "robot.htm"} << csv;
}

void MapSettingsFile::load()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, afterwards);
    QVERIFY(kvero::WriteWholeFile(MapSettingsPath(), withFolders(stored)));

    QString error;
    const MapSettings settings = LoadMapSettings(&error).values;
    // None of these shapes counts as a load error.
    QCOMPARE(error, QString());
    const QStringList loaded{settings.SourceFolder, settings.OutputFolder, settings.HeaderText,
                             settings.FooterText, settings.OutputFileName};
    QStringList wanted;
    for (const QString& value : expected)
        wanted << QString::fromUtf8(withFolders(value.toUtf8()));
    QCOMPARE(loaded, wanted);
    // afterwards pins whether loading rewrote the file.
    QCOMPARE(kvero::ReadWholeFile(MapSettingsPath()).value_or("missing"), withFolders(afterwards));

    // What was saved reads back the same.
    QVERIFY(SaveMapSettings(settings));
    const MapSettings again = LoadMapSettings().values;
    QCOMPARE(QStringList({again.SourceFolder, again.OutputFolder, again.HeaderText, again.FooterText,
                          again.OutputFileName}),
             wanted);
}

// A folder named in Windows-1251 stays the same bytes from map.log to map.log.
void MapSettingsFile::legacyFolderReadsBackExactly()
{
    const QByteArray legacy = QFile::encodeName(site_) + "\xCF\xE0\xEF\xEA\xE0/";
    // The folder must exist, or loading would send it back to home as in the source-folder-gone
    // row.
    QVERIFY(::mkdir(legacy.constData(), 0755) == 0);
    const QByteArray stored = "\"" + legacy + "\",\"" + legacy + "\",\"H\",\"F\",\"x.htm\"\r\n";
    QVERIFY(kvero::WriteWholeFile(MapSettingsPath(), stored));
    const MapSettings settings = LoadMapSettings().values;
    QCOMPARE(settings.SourceFolder, legacy);
    QCOMPARE(settings.OutputFolder, legacy);
    QVERIFY(SaveMapSettings(settings));
    // Saving writes back exactly the bytes that were read.
    QCOMPARE(kvero::ReadWholeFile(MapSettingsPath()).value_or("missing"), stored);
    QVERIFY(::rmdir(legacy.constData()) == 0);
}

// A settings folder that cannot be made: the start goes on with the defaults
// and says why nothing was kept.
void MapSettingsFile::unwritable()
{
    // XDG_CONFIG_HOME is kept so that it can be restored after the test.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString blocked = root_.filePath("blocked");
    QVERIFY(QDir().mkpath(blocked));
    // A file named kvero stands where the settings folder would go, so that folder cannot be
    // created.
    QVERIFY(kvero::WriteWholeFile(blocked + "/kvero", "a file where the folder belongs"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));

    QString error;
    const MapSettings settings = LoadMapSettings(&error).values;
    // The error names the file, and loading still yields the defaults.
    QVERIFY(error.contains("map.log"));
    QCOMPARE(settings.SourceFolder, home_);
    QCOMPARE(settings.HeaderText.toUtf8(), kHeader);
    QVERIFY(!SaveMapSettings(settings));

    qputenv("XDG_CONFIG_HOME", config);
}

QTEST_GUILESS_MAIN(MapSettingsFile)
#include "tst_map_settings.moc"

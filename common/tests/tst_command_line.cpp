#include <QDir>
#include <QtTest>

#include "command_line.h"
#include "folder_request.h"
#include "program_texts.h"

// The command lines of the five programs, and the paths and dropped items
// that the three file programs turn into a folder to open.
class CommandLineTest : public QObject {
    Q_OBJECT
    QTemporaryDir root_;

private slots:
    void arguments_data();
    void arguments();
    void helpTells_data();
    void helpTells();
    void paths_data();
    void paths();
    void droppedItems_data();
    void droppedItems();
};

void CommandLineTest::arguments_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");  // -1: the program starts
    QTest::addColumn<QString>("path");
    const QString cwd = QDir::currentPath();
    QTest::newRow("nothing") << "rename" << QStringList() << -1 << "";
    QTest::newRow("absolute folder") << "map" << QStringList{"/srv/www/"} << -1 << "/srv/www";
    QTest::newRow("relative folder") << "translit" << QStringList{"a/../b"} << -1 << cwd + "/b";
    QTest::newRow("name that looks like an option") << "rename" << QStringList{"--", "-x"} << -1 << cwd + "/-x";
    QTest::newRow("help") << "rename" << QStringList{"--help"} << 0 << "";
    QTest::newRow("short help") << "caseflip" << QStringList{"-h"} << 0 << "";
    QTest::newRow("version") << "mailshade" << QStringList{"--version"} << 0 << "";
    QTest::newRow("help wins over a folder") << "map" << QStringList{"/tmp", "-h"} << 0 << "";
    QTest::newRow("unknown long option") << "rename" << QStringList{"--bogus"} << 2 << "";
    QTest::newRow("unknown short option") << "translit" << QStringList{"-q", "/tmp"} << 2 << "";
    QTest::newRow("two folders") << "rename" << QStringList{"/tmp", "/srv"} << 2 << "";
    QTest::newRow("folder for a program without folders") << "mailshade" << QStringList{"/tmp"} << 2 << "";
}

void CommandLineTest::arguments()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QString, path);
    const kvero::CommandLine command = kvero::ReadCommandLine(arguments, program);
    QCOMPARE(command.exitStatus.value_or(-1), exitStatus);
    QCOMPARE(command.path, path);
}

void CommandLineTest::helpTells_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"rename", "translit", "map", "mailshade", "caseflip"})
        QTest::newRow(program) << program;
}

// The help is Russian, names the command and tells the folder argument
// exactly for the programs that take one.
void CommandLineTest::helpTells()
{
    QFETCH(QString, program);
    const QString help = kvero::HelpText(kvero::TextsOf(program, kvero::Language::Russian));
    QVERIFY2(help.startsWith("Использование: kvero-" + program + " [параметры]"), qPrintable(help));
    QVERIFY(help.contains("-h, --help"));
    QVERIFY(help.contains("-v, --version"));
    QCOMPARE(help.contains("ПАПКА"), kvero::TakesFolderArgument(program));
    QVERIFY(kvero::VersionText(program).startsWith("kvero-" + program + " "));
}

void CommandLineTest::paths_data()
{
    QTest::addColumn<QString>("path");  // below the temporary folder
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("folder") << "Music" << true << "Music" << QStringList();
    QTest::newRow("folder with a final slash") << "Music/" << true << "Music" << QStringList();
    QTest::newRow("file") << "Music/a.mp3" << true << "Music" << QStringList{"a.mp3"};
    QTest::newRow("missing") << "Music/none" << false << "" << QStringList();
}

void CommandLineTest::paths()
{
    QFETCH(QString, path);
    QFETCH(bool, found);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QDir(root_.path()).mkpath("Music");
    QFile(root_.path() + "/Music/a.mp3").open(QIODevice::WriteOnly);
    const std::optional<kvero::FolderRequest> request = kvero::FolderRequestForPath(root_.path() + "/" + path);
    QCOMPARE(request.has_value(), found);
    if (!found)
        return;
    QCOMPARE(request->folder, root_.path() + "/" + folder);
    QCOMPARE(request->files, files);
    QCOMPARE(kvero::FolderRequestForPath("/")->folder, QString("/"));
}

void CommandLineTest::droppedItems_data()
{
    QTest::addColumn<QStringList>("items");  // below the temporary folder, or a URL
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("folder") << QStringList{"Music"} << true << "Music" << QStringList();
    QTest::newRow("files of one folder") << QStringList{"Music/a.mp3", "Music/b.mp3"} << true << "Music"
                                         << QStringList{"a.mp3", "b.mp3"};
    QTest::newRow("files of two folders") << QStringList{"Music/a.mp3", "Other/c.mp3"} << false << ""
                                          << QStringList();
    QTest::newRow("folder and file") << QStringList{"Other", "Music/a.mp3"} << false << "" << QStringList();
    QTest::newRow("two folders") << QStringList{"Music", "Other"} << false << "" << QStringList();
    QTest::newRow("missing file") << QStringList{"Music/gone.mp3"} << false << "" << QStringList();
    QTest::newRow("web address") << QStringList{"https://example.org/a.mp3"} << false << "" << QStringList();
    QTest::newRow("nothing") << QStringList() << false << "" << QStringList();
}

void CommandLineTest::droppedItems()
{
    QFETCH(QStringList, items);
    QFETCH(bool, found);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    for (const char* name : {"Music/a.mp3", "Music/b.mp3", "Other/c.mp3"}) {
        QDir(root_.path()).mkpath(QFileInfo(name).path());
        QFile(root_.path() + "/" + name).open(QIODevice::WriteOnly);
    }
    QList<QUrl> urls;
    for (const QString& item : items)
        urls << (item.contains(u':') ? QUrl(item) : QUrl::fromLocalFile(root_.path() + "/" + item));
    const std::optional<kvero::FolderRequest> request = kvero::FolderRequestForUrls(urls);
    QCOMPARE(request.has_value(), found);
    if (!found)
        return;
    QCOMPARE(request->folder, root_.path() + "/" + folder);
    QCOMPARE(request->files, files);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"

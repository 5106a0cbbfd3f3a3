/*
 * Tests ReadCommandLine's options and paths, the Russian help of each program, and how
 * FolderRequestForPaths and FolderRequestForUrls turn paths or dropped URLs into one folder to
 * open with chosen files. Paths are written as short letters below a raw temporary folder. Before
 * each path or drop row, makeFiles creates the folders M and O and two folders with non-UTF-8
 * names, accepting ones left from earlier rows. Expected folders and missing or elsewhere paths
 * are full byte paths, while expected files are bare names.
 */
#include <QDir>
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "command_line.h"
#include "folder_request.h"
#include "program_texts.h"
#include "raw_name_files.h"

// The command lines of the five programs, and the paths and dropped items
// that the three file programs turn into a folder to open.
class CommandLineTest : public QObject {
    Q_OBJECT
    RawTemporaryFolder root_;  // its Windows-1251 and DOS names are removed by their bytes

private slots:
    void arguments_data();
    void arguments();
    void helpTells_data();
    void helpTells();
    void paths_data();
    void paths();
    void droppedItems_data();
    void droppedItems();

private:
    QByteArray under(const QString& path) const;
    void makeFiles();
};

void CommandLineTest::arguments_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<int>("exitStatus");  // -1: the program starts
    QTest::addColumn<QByteArrayList>("paths");
    const QByteArray cwd = QFile::encodeName(QDir::currentPath());
    const QByteArray cp1251 = "legacy-\xCF\xE0\xEF\xEA\xE0";
    // An exitStatus of -1 stands for no exit status: the program goes on to start.
    QTest::newRow("nothing") << "rename" << QByteArrayList() << -1 << QByteArrayList();
    QTest::newRow("absolute folder") << "map" << QByteArrayList{"/srv/www/"} << -1 << QByteArrayList{"/srv/www"};
    // A relative path is expected resolved against the current folder, so "a/../b" gives cwd +
    // "/b", and a trailing slash is dropped, as "/srv/www/" shows. Bytes that are not UTF-8 are
    // expected to come back unchanged.
    QTest::newRow("relative folder") << "translit" << QByteArrayList{"a/../b"} << -1 << QByteArrayList{cwd + "/b"};
    // After "--", "-x" is taken as a path, not an option.
    QTest::newRow("name that looks like an option") << "rename" << QByteArrayList{"--", "-x"} << -1
                                                    << QByteArrayList{cwd + "/-x"};
    QTest::newRow("Windows-1251 folder") << "rename" << QByteArrayList{"/mnt/" + cp1251 + "/"} << -1
                                         << QByteArrayList{"/mnt/" + cp1251};
    QTest::newRow("several files") << "translit" << QByteArrayList{"/m/a.mp3", cp1251 + "/b.mp3", "/m/c.mp3"} << -1
                                   << QByteArrayList{"/m/a.mp3", cwd + "/" + cp1251 + "/b.mp3", "/m/c.mp3"};
    QTest::newRow("help") << "rename" << QByteArrayList{"--help"} << 0 << QByteArrayList();
    QTest::newRow("short help") << "caseflip" << QByteArrayList{"-h"} << 0 << QByteArrayList();
    QTest::newRow("version") << "mailshade" << QByteArrayList{"--version"} << 0 << QByteArrayList();
    // Help wins even when it comes after a folder, and the program exits with 0.
    QTest::newRow("help wins over a folder") << "map" << QByteArrayList{"/tmp", "-h"} << 0 << QByteArrayList();
    // Unknown options, and a folder given to mailshade, end with status 2.
    QTest::newRow("unknown long option") << "rename" << QByteArrayList{"--bogus"} << 2 << QByteArrayList();
    QTest::newRow("unknown short option") << "translit" << QByteArrayList{"-q", "/tmp"} << 2 << QByteArrayList();
    QTest::newRow("folder for a program without folders") << "mailshade" << QByteArrayList{"/tmp"} << 2
                                                          << QByteArrayList();
}

void CommandLineTest::arguments()
{
    QFETCH(QString, program);
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, exitStatus);
    const kvero::CommandLine command = kvero::ReadCommandLine(arguments, program);
    QCOMPARE(command.exitStatus.value_or(-1), exitStatus);
    QTEST(command.paths, "paths");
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
    // "ПАПКА" appears exactly when TakesFolderArgument is true for the program.
    QCOMPARE(help.contains("ПАПКА"), kvero::TakesFolderArgument(program));
    QVERIFY(kvero::VersionText(program).startsWith("kvero-" + program + " "));
}

// Paths below the temporary folder; "L" stands for a folder named in
// Windows-1251 and "D" for one in DOS 866.
QByteArray CommandLineTest::under(const QString& path) const
{
    // Only the given part: the temporary folder's random name may hold these letters too.
    QByteArray bytes = QFile::encodeName(path);
    // Every capital L and D in the given part is replaced, so "L/a.mp3" becomes a.mp3 in the
    // Windows-1251 folder. The given paths must use no other capital L or D.
    bytes.replace("L", "legacy-\xCF\xE0\xEF\xEA\xE0").replace("D", "dos-\x8F\xA0\xAF\xAA\xA0");
    return root_.bytes() + bytes;
}

void CommandLineTest::makeFiles()
{
    // EEXIST is accepted because every data row calls makeFiles again in the same root.
    for (const char* folder : {"M", "L", "O", "D"})
        QVERIFY(::mkdir(under(folder).constData(), 0755) == 0 || errno == EEXIST);
    // O_CREAT without O_TRUNC leaves a file from an earlier row as it is, and the descriptor is
    // closed at once because only the name matters.
    for (const char* file : {"M/a.mp3", "M/b.mp3", "L/a.mp3", "L/b.mp3", "O/c.mp3", "D/d.mp3"})
        ::close(::open(under(file).constData(), O_CREAT | O_WRONLY, 0644));
}

// With files from two folders, the folder of the first file is opened and O/c.mp3 goes to
// elsewhere. A folder given together with one of its files yields only that file, and a missing
// path is set aside while the next one decides the folder.
void CommandLineTest::paths_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("folder");  // empty: nothing opens
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("elsewhere");
    const QStringList none;
    QTest::newRow("folder") << QStringList{"M"} << "M" << none << none << none;
    QTest::newRow("folder with a final slash") << QStringList{"M/"} << "M" << none << none << none;
    QTest::newRow("file") << QStringList{"M/a.mp3"} << "M" << QStringList{"a.mp3"} << none << none;
    QTest::newRow("Windows-1251 folder") << QStringList{"L"} << "L" << none << none << none;
    QTest::newRow("DOS 866 folder's file") << QStringList{"D/d.mp3"} << "D" << QStringList{"d.mp3"} << none << none;
    QTest::newRow("files of one folder") << QStringList{"L/a.mp3", "L/b.mp3"} << "L" << QStringList{"a.mp3", "b.mp3"}
                                         << none << none;
    QTest::newRow("files of two folders") << QStringList{"M/a.mp3", "O/c.mp3", "M/b.mp3"} << "M"
                                          << QStringList{"a.mp3", "b.mp3"} << none << QStringList{"O/c.mp3"};
    QTest::newRow("folder and its file") << QStringList{"M", "M/b.mp3"} << "M" << QStringList{"b.mp3"} << none << none;
    QTest::newRow("missing first") << QStringList{"M/none", "M/a.mp3"} << "M" << QStringList{"a.mp3"}
                                   << QStringList{"M/none"} << none;
    // When every path is missing, no request is made at all.
    QTest::newRow("missing") << QStringList{"M/none"} << "" << none << QStringList{"M/none"} << none;
}

void CommandLineTest::paths()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, elsewhere);
    makeFiles();
    // below puts each path under the temporary folder; otherwise the path is encoded as it stands,
    // as a bare file name.
    const auto bytes = [this](const QStringList& list, bool below) {
        QByteArrayList result;
        for (const QString& path : list)
            result << (below ? under(path) : QFile::encodeName(path));
        return result;
    };
    const kvero::PathsRequest request = kvero::FolderRequestForPaths(bytes(paths, true));
    QCOMPARE(request.request.has_value(), !folder.isEmpty());
    if (request.request) {
        QCOMPARE(request.request->folder, under(folder));
        QCOMPARE(request.request->files, bytes(files, false));
    }
    QCOMPARE(request.missing, bytes(missing, true));
    QCOMPARE(request.elsewhere, bytes(elsewhere, true));
    // The root folder keeps its single slash instead of losing it as a trailing one.
    QCOMPARE(kvero::FolderRequestForPath("/")->folder, QByteArray("/"));
}

// Drops are stricter than paths: files from two folders, a folder with a file, two folders, a
// missing file or a web address all open nothing.
void CommandLineTest::droppedItems_data()
{
    QTest::addColumn<QStringList>("items");  // below the temporary folder, or a URL
    QTest::addColumn<QString>("folder");      // empty: nothing opens
    QTest::addColumn<QStringList>("files");
    QTest::newRow("folder") << QStringList{"M"} << "M" << QStringList();
    QTest::newRow("Windows-1251 folder") << QStringList{"L"} << "L" << QStringList();
    QTest::newRow("files of one folder") << QStringList{"L/a.mp3", "L/b.mp3"} << "L" << QStringList{"a.mp3", "b.mp3"};
    QTest::newRow("files of two folders") << QStringList{"M/a.mp3", "O/c.mp3"} << "" << QStringList();
    QTest::newRow("folder and file") << QStringList{"O", "M/a.mp3"} << "" << QStringList();
    QTest::newRow("two folders") << QStringList{"M", "O"} << "" << QStringList();
    QTest::newRow("missing file") << QStringList{"M/gone.mp3"} << "" << QStringList();
    QTest::newRow("web address") << QStringList{"https://example.org/a.mp3"} << "" << QStringList();
    QTest::newRow("nothing") << QStringList() << "" << QStringList();
}

void CommandLineTest::droppedItems()
{
    QFETCH(QStringList, items);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    makeFiles();
    QList<QUrl> urls;
    // As a file manager puts them on the clipboard: bytes that are not UTF-8 as "%XX".
    for (const QString& item : items)
        urls << (item.contains(u':') ? QUrl(item) : QUrl::fromEncoded("file://" + under(item).toPercentEncoding("/")));
    const std::optional<kvero::FolderRequest> request = kvero::FolderRequestForUrls(urls);
    QCOMPARE(request.has_value(), !folder.isEmpty());
    if (!request)
        return;
    QCOMPARE(request->folder, under(folder));
    QByteArrayList names;
    // Expected files are bare names in UTF-8, and these rows use only ASCII names.
    for (const QString& file : files)
        names << file.toUtf8();
    QCOMPARE(request->files, names);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"

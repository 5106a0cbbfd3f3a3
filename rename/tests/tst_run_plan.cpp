/*
 * Checks that a renaming plan and the run that carries it out agree. Each test builds folders with
 * RenamerFixture and MakeFiles, fills a RenamePlanInput and turns a selection into a plan with
 * PlanRenameRun. RunAndCompare then writes the plan with WritePlan and checks every result and
 * file against it. Other tests cover WriteOrder choosing inode order only where renames cannot
 * depend on each other, failures still being reported in list order, a preset write order being
 * followed, and the song list's sort order.
 */
#include <QRandomGenerator>
#include <QTest>

#include "carry_out_run.h"
#include "rename_plan.h"
#include "named_files.h"
#include "read_file.h"
#include "renamer_fixture.h"
#include "write_order.h"
#include "write_plan.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each entry keeps its position in the full listing, not in the selection. For example, listed {a,
// b, c} with selected {c} gives one entry with index 2. Names that are not listed are ignored.
QList<kvero::SelectedFile> Selection(const QStringList& listed, const QStringList& selected)
{
    QList<kvero::SelectedFile> entries;
    for (int i = 0; i < listed.size(); ++i)
        if (selected.contains(listed[i]))
            entries.append({i, listed[i], QFile::encodeName(listed[i])});
    return entries;
}

// Takes the list by value, so the caller's list keeps its order. Used to compare folder contents
// regardless of order.
QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// Writes the plan out as the window's run does and checks that every file
// went exactly where the plan said, with its own content.
void RunAndCompare(const kvero::RunPlan& plan)
{
    // The run writes a journal, as the window's run does. The no-op callback ignores progress.
    kvero::RunJournal journal(kvero::JournalPath("test"), plan.sourceFolder, plan.outputFolder);
    const QList<kvero::TransferResult> results = kvero::WritePlan(plan, journal, [](qsizetype) {});
    // Results are matched to planned files by index, so the run must return one result per file,
    // in plan order.
    QCOMPARE(results.size(), plan.files.size());
    for (qsizetype i = 0; i < results.size(); ++i) {
        const kvero::PlannedFile& file = plan.files[i];
        QCOMPARE(results[i].error, file.refusal);
        QCOMPARE(results[i].targetName(), file.targetName);
        QCOMPARE(results[i].clashNumber, file.clashNumber);
        // The comparison expects each file's content to be its original name. A written file must
        // therefore carry the content of the file it came from, and a refused file must still be
        // in the source folder, untouched.
        if (file.refusal.isEmpty())
            QCOMPARE(testsupport::ReadText(plan.outputFolder + file.targetName), file.oldName());
        else
            QCOMPARE(testsupport::ReadText(plan.sourceFolder + file.oldName()), file.oldName());
    }
}

}  // namespace

class RunPlanTest : public QObject {
    Q_OBJECT
private slots:
    void planAgainstRun_data();
    void planAgainstRun();
    void previewEqualsRunOnRandomFolders();
    void writeOrder_data();
    void writeOrder();
    void unknownFileSystemKeepsListOrder();
    void failuresInPlanOrder();
    void orderWorkedOutAhead();
    void songListLines();
};

void RunPlanTest::planAgainstRun_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("inOutput");  // empty: the output folder is the source folder
    QTest::addColumn<bool>("deleteSources");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("targets");  // "!" + refusal for a refused file
    QTest::addColumn<bool>("copy");

    // Removing "x" turns both selected names into "S.mp3", which the unselected S.mp3 already
    // holds. The first selected file gets "S 1.mp3" and the second "S 2.mp3".
    QTest::newRow("in place, same new names") << QStringList{"S.mp3", "Sx.mp3", "Sxx.mp3", "Sxxx.mp3"}
        << QStringList{} << false << QStringList{"Sx.mp3", "Sxxx.mp3"} << "x" << ""
        << QStringList{"S 1.mp3", "S 2.mp3"} << false;
    // "a.mp3" has no "b" and keeps its name. "ab.mp3" becomes "a.mp3", which is already kept, so
    // it gets "a 1.mp3". "b.mp3" would become ".mp3" and is refused.
    QTest::newRow("own name kept, others numbered") << QStringList{"a.mp3", "ab.mp3", "b.mp3"}
        << QStringList{} << false << QStringList{"a.mp3", "ab.mp3", "b.mp3"} << "b" << ""
        << QStringList{"a.mp3", "a 1.mp3", "!новое имя пустое или начинается с точки: файл стал бы скрытым"}
        << false;
    // "b.txt" does not contain "a", so it keeps its name while "a.txt" becomes "c.txt".
    QTest::newRow("name freed earlier in the run") << QStringList{"a.txt", "b.txt"}
        << QStringList{} << false << QStringList{"a.txt", "b.txt"} << "a" << "c"
        << QStringList{"c.txt", "b.txt"} << false;
    // The output folder differs and sources are kept, so the file is copied. "S.mp3" and "S 1.mp3"
    // are taken, so the next number, 2, is used.
    QTest::newRow("copy into a folder that holds the name") << QStringList{"Sx.mp3"}
        << QStringList{"S.mp3", "S 1.mp3"} << false << QStringList{"Sx.mp3"} << "x" << ""
        << QStringList{"S 2.mp3"} << true;
    // With deleteSources set the files are moved, not copied. Both new names are "S.mp3", which
    // the output already holds, so they take numbers 1 and 2.
    QTest::newRow("move into another folder") << QStringList{"Sx.mp3", "S.mp3"}
        << QStringList{"S.mp3"} << true << QStringList{"S.mp3", "Sx.mp3"} << "x" << ""
        << QStringList{"S 1.mp3", "S 2.mp3"} << false;
    // 254 bytes free, 256 with the clash number: the run refuses it as the preview does.
    const QString longBase(250, u'n');
    // " 1" adds 2 bytes: 250 + 6 = 256. The refusal names the numbered name, so the plan numbers
    // the name before checking its length.
    QTest::newRow("clash number makes the name too long") << QStringList{longBase + ".mp3", longBase + "x.mp3"}
        << QStringList{} << false << QStringList{longBase + "x.mp3"} << "x" << ""
        << QStringList{"!слишком длинное новое имя «" + longBase + " 1.mp3»"} << false;
    // Inserting "/" where "x" was gives "a/.mp3", which is refused. "b.mp3" has no "x" and is kept
    // as is.
    QTest::newRow("refused new name") << QStringList{"ax.mp3", "b.mp3"}
        << QStringList{} << false << QStringList{"ax.mp3", "b.mp3"} << "x" << "/"
        << QStringList{"!недопустимое новое имя «a/.mp3»", "b.mp3"} << false;
}

// Each plan as the table gives it, and the run then does exactly that.
void RunPlanTest::planAgainstRun()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, inOutput);
    QFETCH(bool, deleteSources);
    QFETCH(QStringList, selected);
    QFETCH(QString, search);
    QFETCH(QString, insert);
    QFETCH(QStringList, targets);
    QFETCH(bool, copy);
    RenamerFixture f;
    const QString source = f.folder("source");
    // An empty inOutput column means the run is in place.
    const QString output = inOutput.isEmpty() ? source : f.folder("output");
    MakeFiles(source, files);
    MakeFiles(output, inOutput);
    RenamePlanInput input;
    input.searchText = search;
    input.insertText = insert;
    input.sourceFolder = QFile::encodeName(source);
    input.outputFolder = QFile::encodeName(output);
    input.deleteSources = deleteSources;
    const QStringList listed = RenamerFixture::filesIn(source);
    const RenamePlan plan = PlanRenameRun(Selection(listed, selected), input);

    QStringList planned;
    for (const kvero::PlannedFile& file : plan.run.files) {
        // Encodes each planned file the way the targets column does, so one comparison covers
        // names and refusals.
        planned << (file.refusal.isEmpty() ? file.targetName : "!" + file.refusal);
        // Refused files are checked here too, so each planned file carries the mode its row
        // expects.
        QCOMPARE(file.mode == kvero::TransferMode::Copy, copy);
    }
    QCOMPARE(planned, targets);
    RunAndCompare(plan.run);
}

// With the file system unchanged, the names after the run are the names the
// preview showed: random folders, selections, operations and folders.
void RunPlanTest::previewEqualsRunOnRandomFolders()
{
    // The pieces mix letter case, a space, a digit, a dot and a non-ASCII letter. Random names
    // therefore hit case clashes, extensions and dotted names.
    const QStringList pieces{"a", "A", "b", " ", "1", "x.", "ё"};
    const QStringList extensions{".mp3", ".MP3", ".txt", "", "."};
    // Fixed seeds make any failing folder reproducible. The seed is logged when a check fails.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QRandomGenerator random(seed);
        const auto pick = [&random](const QStringList& from) { return from[random.bounded(int(from.size()))]; };
        const auto randomName = [&] {
            QString name;
            for (int i = random.bounded(1, 4); i > 0; --i)
                name += pick(pieces);
            return name + pick(extensions);
        };
        RenamerFixture f;
        const QString source = f.folder("source");
        const bool inPlace = random.bounded(2) == 0;
        const QString output = inPlace ? source : f.folder("output");
        QStringList names;
        for (int i = random.bounded(1, 12); i > 0; --i)
            names << randomName();
        // Duplicate names would make MakeFiles create the same file twice and the listing shorter
        // than the list.
        names.removeDuplicates();
        MakeFiles(source, names);
        if (!inPlace) {
            QStringList taken;
            for (int i = random.bounded(0, 6); i > 0; --i)
                taken << randomName();
            taken.removeDuplicates();
            MakeFiles(output, taken);
        }

        RenamePlanInput input;
        input.sourceFolder = QFile::encodeName(source);
        input.outputFolder = QFile::encodeName(output);
        input.deleteSources = random.bounded(2) == 0;
        // The casts draw among the first five operations, three insert kinds, two track modes and
        // three case styles.
        input.options.operation = static_cast<RenameOperation>(random.bounded(5));
        input.options.insertKind = static_cast<InsertKind>(random.bounded(3));
        input.searchText = pick(pieces);
        input.insertText = random.bounded(2) ? QString() : pick(pieces);
        input.options.trackMode = static_cast<kvero::TrackMode>(random.bounded(2));
        input.trackTexts = {"1 a", "", "", "1", " "};
        input.newExtension = pick({"mp3", "txt", ""});
        input.options.artistStyle = static_cast<kvero::CaseStyle>(random.bounded(3));
        const QStringList listed = RenamerFixture::filesIn(source);
        QStringList selected;
        for (const QString& name : listed)
            if (random.bounded(3) > 0)
                selected << name;

        const RenamePlan plan = PlanRenameRun(Selection(listed, selected), input);
        // The expected contents start from what the output already holds. Only an in-place move
        // removes the old name; copies and moves into another folder only add. Refused files
        // change nothing.
        QStringList expected = RenamerFixture::filesIn(output);
        for (const kvero::PlannedFile& file : plan.run.files) {
            if (!file.refusal.isEmpty())
                continue;
            if (file.mode == kvero::TransferMode::Move && inPlace)
                expected.removeOne(file.oldName());
            expected << file.targetName;
        }
        RunAndCompare(plan.run);
        // A failed QCOMPARE inside RunAndCompare returns only from that helper, so the loop goes
        // on. The seed is logged here before the final comparison.
        if (QTest::currentTestFailed())
            qWarning("seed %u", seed);
        QCOMPARE(Sorted(RenamerFixture::filesIn(output)), Sorted(expected));
    }
}

void RunPlanTest::writeOrder_data()
{
    QTest::addColumn<QStringList>("files");  // created in this order, so not in list order
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("takenBy");  // a folder of that name in the folder
    QTest::addColumn<bool>("inPlace");
    // Whether the expected order is by inode number rather than list order.
    QTest::addColumn<bool>("byInode");

    // Created out of list order, so inode order and list order differ.
    const QStringList files{"c x.mp3", "b x.mp3", "a.mp3", "a x.mp3"};
    QTest::newRow("new names free and different") << files << QStringList{"a x.mp3", "b x.mp3", "c x.mp3"}
        << "x" << "y" << "" << true << true;
    QTest::newRow("a file keeps its own name") << files << files << "x" << "y" << "" << true << true;
    // x.mp3 would become xx.mp3, the old name of another selected file. The result depends on
    // which is written first, so list order is kept.
    QTest::newRow("new name of one is the old name of another") << QStringList{"xx.mp3", "x.mp3"}
        << QStringList{"x.mp3", "xx.mp3"} << "x" << "xx" << "" << true << false;
    // Sx.mp3 and Sxx.mp3 both become "S.mp3". Which one gets the number depends on order.
    QTest::newRow("two files after one name") << QStringList{"Sxx.mp3", "Sx.mp3"}
        << QStringList{"Sx.mp3", "Sxx.mp3"} << "x" << "" << "" << true << false;
    // Removing " x" gives "a.mp3" and "b.mp3". "a.mp3" is an unselected file's name.
    QTest::newRow("new name taken by a file left out") << files << QStringList{"a x.mp3", "b x.mp3"} << " x"
        << "" << "" << true << false;
    QTest::newRow("new name taken by a folder") << files << QStringList{"a x.mp3", "b x.mp3"} << "x" << "y"
        << "b y.mp3" << true << false;
    // Even with free, different names, a run into another folder keeps list order.
    QTest::newRow("into another folder") << files << QStringList{"a x.mp3", "b x.mp3"} << "x" << "y"
        << "" << false << false;
}

// A run goes by inode numbers only where no file's result can depend on
// another's, and then still gives each file its planned name.
void RunPlanTest::writeOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, selected);
    QFETCH(QString, search);
    QFETCH(QString, insert);
    QFETCH(QString, takenBy);
    QFETCH(bool, inPlace);
    QFETCH(bool, byInode);
    RenamerFixture f;
    const QString source = f.folder("source");
    MakeFiles(source, files);
    if (!takenBy.isEmpty())
        QVERIFY(QDir().mkdir(source + takenBy));
    RenamePlanInput input;
    input.searchText = search;
    input.insertText = insert;
    input.sourceFolder = QFile::encodeName(source);
    input.outputFolder = QFile::encodeName(inPlace ? source : f.folder("output"));
    // Sources are deleted, so an in-place run renames rather than copies.
    input.deleteSources = true;
    const RenamePlan plan = PlanRenameRun(Selection(RenamerFixture::filesIn(source), selected), input);

    std::vector<qsizetype> expected;
    std::vector<quint64> inodes;
    for (qsizetype i = 0; i < plan.run.files.size(); ++i) {
        struct stat st;
        // Each planned file's source must exist. Its inode number is recorded by plan index.
        QCOMPARE(::stat(QFile::encodeName(source + plan.run.files[i].oldName()).constData(), &st), 0);
        expected.push_back(i);
        inodes.push_back(st.st_ino);
    }
    if (byInode) {
        // Only a folder whose file system tells names apart byte by byte lets WriteOrder sort by
        // inode.
        const int folder = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool exact = kvero::NamesDifferByEveryByte(folder);
        ::close(folder);
        if (!exact)
            QSKIP("the test folder's file system may match names regardless of letter case: runs keep list order there");
        // The expected order is the plan indices, sorted by each file's inode number.
        std::sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) { return inodes[a] < inodes[b]; });
        QVERIFY(!std::is_sorted(expected.begin(), expected.end()));  // else the row shows nothing
    }
    QCOMPARE(kvero::WriteOrder(plan.run), expected);
    RunAndCompare(plan.run);
}

// File systems not known to keep letter case apart keep list order.
void RunPlanTest::unknownFileSystemKeepsListOrder()
{
    // /proc is expected not to be recognised as keeping letter case apart, so its runs keep list
    // order.
    const int folder = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    QVERIFY(!kvero::NamesDifferByEveryByte(folder));
    ::close(folder);
}

// A run that goes by inode numbers still tells its failures in list order.
void RunPlanTest::failuresInPlanOrder()
{
    RenamerFixture f;
    const QString source = f.folder("source");
    const QStringList files{"d x.mp3", "c x.mp3", "b x.mp3", "a x.mp3"};  // inode numbers against list order
    MakeFiles(source, files);
    RenamePlanInput input;
    input.searchText = "x";
    input.insertText = QString(300, 'y');  // too long a name: each file fails as it is written
    input.sourceFolder = input.outputFolder = QFile::encodeName(source);
    input.withTargetNames = false;
    const kvero::RunPlan plan = PlanRenameRun(Selection(RenamerFixture::filesIn(source), files), input).run;
    const std::vector<qsizetype> order = kvero::WriteOrder(plan);
    // Plans written in list order cannot show that failures get put back in list order.
    if (std::is_sorted(order.begin(), order.end()))
        QSKIP("the run keeps list order here, so the test shows nothing");

    kvero::RunRequest request;
    request.program = "test";
    // The run asks for its plan through this callable. It returns a copy of the prepared plan.
    request.plan = [&plan] { return plan; };
    const kvero::RunOutcome outcome = kvero::CarryOutRun(request);
    const QStringList listed = RenamerFixture::filesIn(source);
    // Every file failed, so the folder still holds exactly the created names.
    QCOMPARE(listed, Sorted(files));  // nothing renamed
    QCOMPARE(outcome.failures.size(), listed.size());
    // Each failure message starts with the failing file's name. Matching them against the sorted
    // listing shows the failures come in list order, not write order.
    for (qsizetype i = 0; i < listed.size(); ++i)
        QVERIFY2(outcome.failures[i].startsWith(listed[i]), qPrintable(outcome.failures[i]));
}

// A plan that comes with the order of its files is written in that order.
void RunPlanTest::orderWorkedOutAhead()
{
    RenamerFixture f;
    const QString source = f.folder("source");
    MakeFiles(source, {"a x.mp3", "b x.mp3", "c x.mp3"});
    RenamePlanInput input;
    input.searchText = "x";
    input.insertText = "y";
    input.sourceFolder = input.outputFolder = QFile::encodeName(source);
    input.withTargetNames = false;
    kvero::RunPlan plan = PlanRenameRun(Selection(RenamerFixture::filesIn(source), {"a x.mp3", "b x.mp3", "c x.mp3"}), input).run;
    // An order that is neither list order nor inode order, so following it can only come from the
    // plan.
    plan.writeOrder = {2, 0, 1};
    std::vector<qsizetype> written;
    {
        kvero::RunJournal journal(f.folder("state") + "test.journal", plan.sourceFolder, plan.outputFolder);
        // The callback gets each file's plan index and result as it is written. The order of the
        // indices is the write order.
        kvero::WritePlanFiles(plan, journal, {}, [&written](qsizetype i, kvero::TransferResult&& result) {
            QVERIFY2(result.ok, qPrintable(result.error));
            written.push_back(i);
        });
    }
    QCOMPARE(written, plan.writeOrder);
    QCOMPARE(RenamerFixture::filesIn(source), QStringList({"a y.mp3", "b y.mp3", "c y.mp3"}));
}

// The song list's lines in List1's order: sorted, equal lines in list order.
void RunPlanTest::songListLines()
{
    RenamePlanInput input;
    input.options.operation = RenameOperation::SongList;
    input.options.songListKey = kvero::SongListKey::ByTitle;
    // The list positions 0, 1 and 4 are not contiguous, and the byte names are empty: a song list
    // needs no folders.
    const RenamePlan plan = PlanRenameRun({{0, "B - Zeta.mp3", {}}, {1, "A - alpha.mp3", {}}, {4, "C - Alpha.mp3", {}}}, input);
    // A song list moves no files, so the plan holds no transfers.
    QVERIFY(plan.run.files.isEmpty());
    QCOMPARE(plan.songList.size(), 3);
    // "alpha" and "Alpha" must compare equal here. Their list positions, 1 before 4, then decide
    // the order, and "Zeta" sorts after both.
    QVERIFY(plan.songList[0].contains("alpha") && plan.songList[1].contains("Alpha"));
    QVERIFY(plan.songList[2].contains("Zeta"));
}

QTEST_MAIN(RunPlanTest)
#include "tst_run_plan.moc"

// run_probe FOLDER JOURNAL: renames every file of FOLDER in place
// ("x" -> "x.new"), journalled to JOURNAL, and prints how many files are
// done before it starts on the next, slowly enough to be killed half way.
// run_probe undo JOURNAL: takes back the run of JOURNAL, for a test to kill.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

#include "undo_run.h"
#include "write_plan.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 3;
    if (QByteArray(argv[1]) == "undo") {
        const QString path = QString::fromLocal8Bit(argv[2]);
        const kvero::JournalRead read = kvero::ReadJournal(path);
        kvero::UndoneMarks marks(path, read);
        return kvero::UndoRun(read, marks).left.isEmpty() ? 0 : 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray folderBytes(argv[1]);
    kvero::RunPlan plan{folderBytes, folderBytes, kvero::ClashFormat::Spaced, {}, {}};
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        plan.files << kvero::PlanFile(0, name, QFile::encodeName(name), {name, QStringLiteral("new"), true},
                                      kvero::TransferMode::Move);
    kvero::AssignTargetNames(plan, kvero::TakenNames(folderBytes));
    kvero::RunJournal journal(QString::fromLocal8Bit(argv[2]), folderBytes, folderBytes);
    kvero::WritePlan(plan, journal, [](qsizetype i) {
        std::printf("%d\n", int(i));
        std::fflush(stdout);
        ::usleep(100000);
    });
    return 0;
}

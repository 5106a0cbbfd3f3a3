// Renames every file of the folder given on the command line in place
// ("x" -> "x.new"), journalled to the path given second, and prints how
// many files are done before it starts on the next, slowly enough to be
// killed half way.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

#include "write_plan.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 3;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray folderBytes(argv[1]);
    kvero::RunPlan plan{folderBytes, folderBytes, QStringLiteral(" "), {}};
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

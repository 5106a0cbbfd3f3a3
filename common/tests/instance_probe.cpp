// Takes the single-instance lock of the program named on the command line:
// prints "locked" and waits to be killed, or exits with status 3 at once
// when another copy holds the lock.
#include <QCoreApplication>
#include <cstdio>

#include "single_instance.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || !kvero::AcquireSingleInstance(QString::fromLocal8Bit(argv[1]))) return 3;
    std::puts("locked");
    std::fflush(stdout);
    return app.exec();
}

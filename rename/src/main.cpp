/*
 * Starts the renamer. It reads the command line before any Qt object exists and may end at once
 * with its status. It shares the memory arenas before QApplication is built, then loads
 * translations and sets the icon. If another copy is already running, it passes the paths to that
 * copy and returns. Otherwise it builds the window, recovers interrupted runs, opens the given
 * folders and runs the event loop.
 */
#include <QApplication>

#include "about_programs.h"
#include "command_line.h"
#include "instance_channel.h"
#include "memory_arenas.h"
#include "program_icon.h"
#include "qt_translations.h"
#include "recover_at_start.h"
#include "single_instance.h"
#include "renamer_window.h"

int main(int argc, char* argv[])
{
    const QString program = QStringLiteral("rename");
    const kvero::CommandLine command = kvero::ReadCommandLine(argc, argv, program);
    // A set status, such as from a help or error case, ends the program before any window.
    if (command.exitStatus)
        return *command.exitStatus;
    kvero::ShareMemoryArenas();
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(program));
    // One copy: a later start hands its folder to the running one and ends.
    if (!kvero::AcquireSingleInstance(program))
        return kvero::HandToRunningCopy(program, command.paths);
    RenamerWindow window;
    kvero::RecoverInterruptedRunsAtStart(window);
    kvero::OpenFolderPaths(program, window, window, command.paths);
    window.show();
    return app.exec();
}

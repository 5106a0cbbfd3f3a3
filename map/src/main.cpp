/*
 * Starts the site-map program: the command line is read first and may end the program before any
 * window exists, then only one running copy is kept and the window opens on the given folder
 * paths.
 */
#include <QApplication>

#include "about_programs.h"
#include "command_line.h"
#include "instance_channel.h"
#include "program_icon.h"
#include "qt_translations.h"
#include "single_instance.h"
#include "site_map_window.h"

int main(int argc, char* argv[])
{
    const QString program = QStringLiteral("map");
    const kvero::CommandLine command = kvero::ReadCommandLine(argc, argv, program);
    // When ReadCommandLine set an exit status, the program ends with it before QApplication is
    // built.
    if (command.exitStatus)
        return *command.exitStatus;
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(program));
    // One copy: a later start hands its folder to the running one and ends.
    if (!kvero::AcquireSingleInstance(program))
        return kvero::HandToRunningCopy(program, command.paths);
    SiteMapWindow form;
    kvero::OpenFolderPaths(program, form, form, command.paths);
    form.show();
    return app.exec();
}

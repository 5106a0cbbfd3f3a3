#include <QApplication>

#include "command_line.h"
#include "instance_channel.h"
#include "case_changer_window.h"
#include "program_icon.h"
#include "qt_translations.h"
#include "single_instance.h"
#include "watch_platform.h"

int main(int argc, char* argv[])
{
    const QString program = QStringLiteral("caseflip");
    const kvero::CommandLine command = kvero::ReadCommandLine(argc, argv, program);
    if (command.exitStatus)
        return *command.exitStatus;
    const QByteArray platform =
        WatchPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");  // programs started from here choose their own
    app.setWindowIcon(kvero::ProgramIcon(program));
    // Two copies would convert each other's output and paste it without end:
    // a later start brings the running copy to the front instead.
    if (!kvero::AcquireSingleInstance(program))
        return kvero::HandToRunningCopy(program, {});
    CaseChangerWindow window;
    kvero::ListenForOtherCopies(program, &window, [&window](const QByteArrayList&) { kvero::BringToFront(&window); });
    window.show();
    return app.exec();
}

/*
 * Starts the encoder: the command line is read before QApplication exists, and any exit status it
 * returns ends the program without opening a window.
 */
#include <QApplication>

#include "command_line.h"
#include "encoder_window.h"
#include "program_icon.h"
#include "qt_translations.h"

int main(int argc, char* argv[])
{
    const QString program = QStringLiteral("mailshade");
    const kvero::CommandLine command = kvero::ReadCommandLine(argc, argv, program);
    if (command.exitStatus)
        return *command.exitStatus;
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(program));
    EncoderWindow window;
    window.show();
    return app.exec();
}

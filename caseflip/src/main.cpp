#include <QApplication>

#include "case_changer_window.h"
#include "program_icon.h"
#include "qt_translations.h"
#include "single_instance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("caseflip")));
    // Two copies would convert each other's output and paste it without end.
    if (!kvero::AcquireSingleInstance(QStringLiteral("caseflip")))
        return 0;
    Form1 window;
    window.show();
    return app.exec();
}

#include <QApplication>

#include "case_changer_window.h"
#include "program_icon.h"
#include "qt_translations.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("caseflip")));
    Form1 window;
    window.show();
    return app.exec();
}

#include <QApplication>

#include "encoder_window.h"
#include "program_icon.h"
#include "qt_translations.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("mailshade")));
    Form1 window;
    window.show();
    return app.exec();
}

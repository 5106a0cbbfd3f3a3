#include <QApplication>

#include "encoder_window.h"
#include "program_icon.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("mailshade")));
    Form1 window;
    window.show();
    return app.exec();
}

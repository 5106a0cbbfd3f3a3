#include <QApplication>

#include "case_changer_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form1 window;
    window.show();
    return app.exec();
}

// The reference of the start-up figures: a minimal Qt Widgets program, one
// window with one line of text.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Kvero"));
    window.show();
    return app.exec();
}

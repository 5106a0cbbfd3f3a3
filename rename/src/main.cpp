#include <QApplication>

#include "renamer_window.h"
#include "single_instance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!kvero::AcquireSingleInstance(QStringLiteral("rename")))
        return 0;
    RenamerWindow window;
    window.show();
    return app.exec();
}

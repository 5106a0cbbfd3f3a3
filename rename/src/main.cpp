#include <QApplication>

#include "program_icon.h"
#include "qt_translations.h"
#include "renamer_window.h"
#include "single_instance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("rename")));
    if (!kvero::AcquireSingleInstance(QStringLiteral("rename")))
        return 0;
    RenamerWindow window;
    window.show();
    return app.exec();
}

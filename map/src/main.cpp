#include <QApplication>

#include "site_map_window.h"
#include "program_icon.h"
#include "qt_translations.h"
#include "single_instance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("map")));
    if (!kvero::AcquireSingleInstance(QStringLiteral("map")))
        return 0;
    Form1 form;
    form.show();
    return app.exec();
}

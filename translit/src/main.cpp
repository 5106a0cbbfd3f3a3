#include <QApplication>

#include "translit_window.h"
#include "program_icon.h"
#include "qt_translations.h"
#include "single_instance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kvero::LoadQtTranslations();
    app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("translit")));
    // A second copy ends at once: no window, no message, no write.
    if (!kvero::AcquireSingleInstance(QStringLiteral("translit")))
        return 0;
    Form1 form;
    form.show();
    return app.exec();
}

/*
 * Shows a TranslitWindow and saves it as translit.png in argv[1]; exits with 1 on failure.
 */
#include "translit_window.h"
#include "shoot.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TranslitWindow window;
    window.show();
    return shoot::Take("Form1", argv[1], "translit.png") ? 0 : 1;
}

/*
 * Saves rename.png, clicks Option2(1) and Command4 to save Form3, then clicks Command3 to save
 * about; exits with 1 if any picture fails.
 */
#include "renamer_window.h"
#include "shoot.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argv[1];
    RenamerWindow window;
    window.show();
    bool ok = shoot::Take("Form1", folder, "rename.png");
    shoot::Click(&window, "Option2(1)");
    shoot::Click(&window, "Command4");
    // Take comes before the "&& ok", so each picture is still tried after an earlier failure.
    ok = shoot::Take("Form3", folder, "rename-settings.png") && ok;
    shoot::Click(&window, "Command3");
    ok = shoot::Take("about", folder, "rename-about.png") && ok;
    return ok ? 0 : 1;
}

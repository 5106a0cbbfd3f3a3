/*
 * Shows a CaseChangerWindow and saves it as caseflip.png in argv[1]; exits with 1 on failure.
 */
#include "case_changer_window.h"
#include "shoot.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CaseChangerWindow window;
    window.show();
    return shoot::Take("Form1", argv[1], "caseflip.png") ? 0 : 1;
}

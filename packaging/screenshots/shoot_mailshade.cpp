/*
 * Shows an EncoderWindow and saves it as mailshade.png in argv[1]; exits with 1 on failure.
 */
#include "encoder_window.h"
#include "shoot.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    EncoderWindow window;
    window.show();
    return shoot::Take("Form1", argv[1], "mailshade.png") ? 0 : 1;
}

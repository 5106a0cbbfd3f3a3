/*
 * Shows a SiteMapWindow and saves it as map.png in argv[1]; exits with 1 on failure.
 */
#include "site_map_window.h"
#include "shoot.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SiteMapWindow window;
    window.show();
    return shoot::Take("Form1", argv[1], "map.png") ? 0 : 1;
}

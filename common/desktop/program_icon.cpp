#include "program_icon.h"

#include <QImageReader>
#include <cstdio>

#include "about_resources.h"

namespace kvero {

namespace {

// The icons are SVG pictures, drawn by a Qt plugin of a package of its own;
// without it they are blank, so the user is told once why.
void TellWhenSvgIsMissing()
{
    static const bool told = [] {
        if (QImageReader::supportedImageFormats().contains("svg")) return false;
        std::fputs("Рисунки SVG не поддерживаются: нет модуля Qt SVG (пакет libqt6svg6), значки программы и "
                   "рисунок окна «О программе» будут пустыми.\n",
                   stderr);
        return true;
    }();
    (void)told;
}

}  // namespace

QIcon ProgramIcon(const QString& program)
{
    LoadAboutResources();
    TellWhenSvgIsMissing();
    return QIcon(QStringLiteral(":/icons/") + program + QStringLiteral(".svg"));
}

}  // namespace kvero

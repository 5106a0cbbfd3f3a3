/*
 * Loads a program's SVG icon from the shared resources, registering those resources first.
 */
#include "program_icon.h"

#include "about_resources.h"

namespace kvero {

QIcon ProgramIcon(const QString& program)
{
    LoadAboutResources();
    return QIcon(QStringLiteral(":/icons/") + program + QStringLiteral(".svg"));
}

}  // namespace kvero

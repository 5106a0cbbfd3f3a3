#pragma once
#include <QIcon>
#include <QString>

namespace kvero {

// The icon of a program of the suite ("rename", "translit", "map",
// "mailshade", "caseflip"): its main window's icon and its About picture.
QIcon ProgramIcon(const QString& program);

}  // namespace kvero

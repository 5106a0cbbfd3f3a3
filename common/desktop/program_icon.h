#pragma once
#include <QIcon>
#include <QString>

namespace kvero {

// The icon of a program of the suite ("rename", "translit", "map",
// "mailshade", "caseflip"): the picture of its About window and the icon of
// all its windows, set once in main():
//     app.setWindowIcon(kvero::ProgramIcon(QStringLiteral("rename")));
QIcon ProgramIcon(const QString& program);

}  // namespace kvero

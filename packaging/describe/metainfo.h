#pragma once
#include <QString>

// The names of a program as its menu entry gives them.
struct ProgramNames {
    QString english;
    QString russian;
};

// The AppStream metainfo of one program, in English and Russian. The
// screenshots are the README's pictures under `screenshotBase` (a web address
// ending with "/"); without one they are left out.
QString Metainfo(const QString& program, const ProgramNames& names, const QString& screenshotBase);

#pragma once
#include <QString>
#include <QStringList>

// The editable table of the web names: 34 rows, the upper-case Russian letters
// in alphabetical order (Ё after Е) and the space, each with a replacement.
struct TranslitAlphabet {
    static constexpr int Rows = 34;

    static QChar key(int row);
    static QStringList defaultReplacements();

    QStringList replacements = QStringList(Rows);
};

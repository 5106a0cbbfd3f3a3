#pragma once
#include <QString>

#include "translit_rows.h"

// What one listed file becomes: its web name, extension and link text.
struct TranslitName {
    QString webName;
    QString extension;
    bool hasDot = true;
    QString linkText;
};

// Splits `fileName`, cleans its base name and makes the link text and the web
// name from it through the alphabet's `rows`. A base name that the cleaning
// empties completely (only digits, hyphens, underscores and spaces) is used as
// it was, so that "2023.jpg" keeps its name instead of becoming the hidden
// file ".jpg".
TranslitName MakeTranslitName(const QString& fileName, const TranslitRows& rows, int limit);

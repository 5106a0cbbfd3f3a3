#pragma once
#include <QString>

#include "program_texts.h"

// A manual page (man(7) markup) with what --help says: the summary, the usage,
// the description, the options and the argument.
QString ManualPage(const kvero::ProgramTexts& texts, kvero::Language language);

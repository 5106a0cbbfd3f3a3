#pragma once
#include <QString>

// True when `name` names one file inside a folder: not empty, no "/", and
// neither "." nor "..".
bool IsSingleFileName(const QString& name);

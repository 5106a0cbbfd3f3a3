#pragma once
#include <QString>

namespace kvero {

// The message line of a failed file: the name and the reason.
QString FailureLine(const QString& fileName, const QString& reason);

}  // namespace kvero

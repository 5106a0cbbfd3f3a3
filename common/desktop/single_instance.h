#pragma once
#include <QString>

namespace kvero {

// True when this is the only running copy of `program` for this user; the
// lock is held until the process ends. A lock left by a killed process does
// not count.
bool AcquireSingleInstance(const QString& program);

}  // namespace kvero

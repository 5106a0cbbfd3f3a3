#pragma once
#include <QByteArray>

namespace kvero {

// Whether `folder` is a folder whose files this process may list. A saved
// folder that fails this is treated as gone: a list that silently stays empty
// would look like lost files.
bool CanListFolder(const QByteArray& folder);

}  // namespace kvero

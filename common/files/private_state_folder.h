#pragma once
#include <QByteArray>

namespace kvero {

// $XDG_STATE_HOME/kvero/ (~/.local/state/kvero/ when unset), as it is named.
QByteArray PrivateStateFolderPath();

// The user's private state folder of the suite, ending with "/":
// $XDG_STATE_HOME/kvero/ (~/.local/state/kvero/ when unset), made when
// missing and kept at mode 0700. Empty when it cannot be made or is not a
// folder of this user: what it holds is the authority over the user's files.
QByteArray PrivateStateFolder();

}  // namespace kvero

#pragma once

class QWidget;

namespace kvero {

// Once the window's event loop runs: finishes this user's runs that were
// interrupted (killed, a lost session), in whatever folder, and tells the
// user what was brought back, so that no file stays hidden in a staging
// folder until a later run there.
void RecoverInterruptedRunsAtStart(QWidget& window);

}  // namespace kvero

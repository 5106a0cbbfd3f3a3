#pragma once

namespace kvero {

// Puts Qt's own texts (the folder dialog, the text boxes' context menu, the
// message-box buttons) in Russian, as the rest of the interface is, whatever
// the locale. Called once at start-up, after the application object is made;
// false when the translations are not installed.
bool LoadQtTranslations();

}  // namespace kvero

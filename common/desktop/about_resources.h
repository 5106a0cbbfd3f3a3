#pragma once

namespace kvero {

// Makes the icons, help pages and licence compiled into the shared library
// available under ":/". The linker keeps a resource of a static library only
// when something asks for it; this is that something.
void LoadAboutResources();

}  // namespace kvero

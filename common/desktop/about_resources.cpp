#include "about_resources.h"

#include <QtGlobal>

// Outside any namespace, as the macro requires.
static void RegisterAboutResources()
{
    Q_INIT_RESOURCE(about_resources);
}

namespace kvero {

void LoadAboutResources()
{
    static const bool registered = (RegisterAboutResources(), true);
    Q_UNUSED(registered);
}

}  // namespace kvero

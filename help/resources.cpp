#include "help/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerPages()
{
    Q_INIT_RESOURCE(pages);
    Q_INIT_RESOURCE(helptext);
}

namespace zelvora {

void initHelpResources()
{
    static const bool registered = (registerPages(), true);
    (void)registered;
}

} // namespace zelvora

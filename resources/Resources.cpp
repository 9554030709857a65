#include "resources/Resources.h"

#include <QtGlobal>

void initResources() {
    static const bool registered = [] {
        // Q_INIT_RESOURCE declares a function and must stand outside any namespace.
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

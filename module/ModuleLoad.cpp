// The set-up when the host loads libdre.so. The library links this file last, so that its
// initialiser runs after those of all the module's other code, which the set-up uses.

#include "module/ModuleLifecycle.h"

namespace {

__attribute__((constructor)) void moduleLoaded() {
    lifecycle::setUpAtLoad();
}

}  // namespace

// libdre.so's entry points: the three C functions that a host calls. Arguments are plain C
// arguments of pointer size. No C++ exception crosses into the host: whatever escapes goes to the
// module's exception handling, as an error of one of its windows would (the error window once
// DBSync has installed it, a message box before).

#include "module/dre.h"

#include <cstdint>

#include "module/ModuleLifecycle.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"

// Declared in module/dre.h; the only names the library shows.
#define DRE_EXPORT extern "C" __attribute__((visibility("default")))

// The first and third arguments are ignored; handle is the host's pdb::Connection.
DRE_EXPORT void DBSync(void*, void* handle, void*) {
    pui::guarded(nullptr, [&] { lifecycle::DBSync(static_cast<pdb::Connection*>(handle)); });
}

// The first argument is ignored; any non-zero low byte of modal means modal.
DRE_EXPORT void Ex_F_RDemonstrativoResultadoExercicio(void*, std::uintptr_t modal) {
    pui::guarded(nullptr,
                 [&] { lifecycle::Ex_F_RDemonstrativoResultadoExercicio((modal & 0xFF) != 0); });
}

DRE_EXPORT void LibExit() {
    pui::guarded(nullptr, [] { lifecycle::LibExit(); });
}

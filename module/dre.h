/* libdre.so's entry points, as a host calls them: the three functions the module exports, and
 * the types of pointers to them for a host that finds them with dlsym. Plain C, for any host. */
#ifndef DRE_MODULE_DRE_H
#define DRE_MODULE_DRE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Hands the module the host's database session: handle is the host's open connection (a
 * pdb::Connection); the first and third arguments are ignored. Call it before anything else, and
 * again whenever the host's session changes. */
void DBSync(void* ignored, void* handle, void* ignoredToo);
typedef void (*DreDBSyncFn)(void*, void*, void*);

/* Opens the income statement's parameter window: modal (until it is closed) when the low byte of
 * modal is not zero, else at once. The first argument is ignored. */
void Ex_F_RDemonstrativoResultadoExercicio(void* ignored, uintptr_t modal);
typedef void (*DreOpenFn)(void*, uintptr_t);

/* Frees what the module made; call it before unloading the library. */
void LibExit(void);
typedef void (*DreLibExitFn)(void);

#ifdef __cplusplus
}
#endif

#endif

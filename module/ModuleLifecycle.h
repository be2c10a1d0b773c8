#pragma once
// The module's life inside a host process: the module-wide objects made when the library is
// loaded, the three operations that a host drives (DBSync, opening a report window, LibExit) and
// what LibExit releases. The library's C entry points call these; tests may call them directly.

namespace pdb {
class Connection;
}

namespace lifecycle {

// The set-up at load: the module's short date format, then the six module-wide objects when
// the host already has a QApplication. Widgets cannot exist before one; without it the objects
// are made by the first operation that needs them. Never throws: what could not be made now is
// tried again, with its error shown, by that operation.
void setUpAtLoad() noexcept;

// Makes the QApplication when the process has none (the module's hidden application window),
// then those of the module-wide objects that do not exist yet, in their order.
void ensureModuleObjects();

// Installs the error window as the exception handler, takes over the host's connection and
// session parameters, and sets the interface language from them.
void DBSync(pdb::Connection* handle);

// Opens a new report window; modal after the clock check, or non-modal, owned by the module.
void Ex_F_RDemonstrativoResultadoExercicio(bool modal);

// Closes and frees the module's report windows that are still open, takes away the exception
// handler, and frees the module-wide objects in their creation order. The host's connection
// stays open. Nothing of the module's code is left to run, so the host may unload it.
void LibExit();

}  // namespace lifecycle

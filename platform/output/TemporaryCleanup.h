#pragma once
// Removal of an output's temporaries when the process is ended by SIGINT or SIGTERM: the paths
// are registered beforehand, since a signal handler may only make system calls. The handler then
// hands the signal on to the one that was there before (which may cancel database statements)
// or ends the process as the signal would have.

#include <QString>

namespace pout {

// Registers a temporary file, or a folder whose files go with it; returns the slot to release
// once the path is no longer temporary (renamed into place or removed). -1: no slot was free,
// the path is not removed on a signal.
int registerTemporary(const QString& path, bool folder);
void releaseTemporary(int slot);

}  // namespace pout

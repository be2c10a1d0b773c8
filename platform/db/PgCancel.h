#pragma once
// Stopping the statements that PostgreSQL runs for this process when the process is told to end.
// A client that merely exits leaves a statement that waits for a lock waiting on the server; a
// cancel request ends it there. Connections register their cancel handle; a signal handler asks
// the server to cancel through all of them (PQcancel is safe inside a signal handler).

#include <libpq-fe.h>

namespace pdb {

// Takes ownership of cancel; returns its slot (-1 when every slot is taken or cancel is null).
int registerCancel(PGcancel* cancel);
// Frees the handle in slot (nothing for -1).
void unregisterCancel(int slot);

// Installs handlers for SIGINT and SIGTERM that cancel every running statement of the process on
// its server and then end the process with 128 + the signal's number (130, 143).
void cancelStatementsOnSignals();

}  // namespace pdb

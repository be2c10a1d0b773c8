#pragma once
// dre report: the income statement as the module prints it. The command hosts the module the
// way the ERP does (its connection with the session's company and the host's session rows, then
// the data module adopting it), fills the report window's fields as a user would, and presses
// "&Visualiza" ("&Imprime" for --print). dre figures runs through the same function.

#include <QStringList>

#include "app/ReportOptions.h"

// dre report [--db DB] --empresa N [field options] [--language 1|2|3] (--pdf FILE | --png DIR |
//   --print | --json). Every message box of the run becomes a line on stderr and the run writes
//   nothing.
// Returns 0 done, 1 an error (database, device, an exception of a handler), 2 bad input: a
// malformed option or a message box of the window's checks.
int runReport(const QStringList& args);

// The run that both commands share; command decides the options accepted.
int runReportBatch(const QStringList& args, BatchCommand command);

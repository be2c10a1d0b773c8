#pragma once
// dre report: the income statement as the module prints it. The command prepares the database
// session the way the ERP does (its connection with the session's company and the host's
// session rows, then the module adopting it), takes the report window's defaults with the
// options in their place, and makes the window's run on them (report/IncomeStatementRun.h):
// the checks of the fields, then the report to the printer (--print) or to files. dre figures
// runs through the same function.

#include <QStringList>

#include "app/ReportOptions.h"

// dre report [--db DB] --empresa N [field options] [--language 1|2|3] (--pdf FILE | --png DIR |
//   --print | --json). The first message of the checks becomes a line on stderr and the run
//   writes nothing.
// Returns 0 done, 1 an error (database, device, a conversion error of a list), 2 bad input: a
// malformed option or a message of the window's checks.
int runReport(const QStringList& args);

// The run that both commands share; command decides the options accepted.
int runReportBatch(const QStringList& args, BatchCommand command);

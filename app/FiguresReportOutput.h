#pragma once
// The income statement report of a batch figures run: the header filled from the run's choices
// with the window's look-ups, the report written to a PDF file and/or PNG pages.

#include <QString>

#include "report/ReportHeaderLookup.h"

namespace report {
class IncomeStatementData;
}

// The data's queries must be open (openRelatorio). An empty path skips that output. Look-up
// refusals (std::runtime_error) and device errors (rpt::ReportError) propagate.
void writeFiguresReport(report::IncomeStatementData& data, const report::HeaderChoices& choices,
                        const QString& pdfPath, const QString& pngDir);

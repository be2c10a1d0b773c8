#pragma once
// The income statement period by period as printed pages: the period table
// (report/PeriodTable.h) laid out landscape by the report engine from a layout of its own, the
// periods as columns (in blocks of columns when they do not fit one page width), followed by a
// page with the chart of net sales, gross profit and net profit per period.

#include <QString>

#include "platform/reports/Document.h"

namespace report {

struct PeriodComparison;

// company and period: the header's texts as the printed statement shows them.
rpt::DocumentPtr monthlyReportPages(const PeriodComparison& comparison, const QString& company);

}  // namespace report

#pragma once
// The income statement as a workbook, in the shape of the printed report: the title and the
// header lines with the run's parameters, the group table with its fourteen columns (numbers in
// the report's formats), the totals as SUM formulas with their values cached, the profit block,
// the expense list with its shares and total, and the net-profit block; after the table's
// columns, each group's cost of goods sold, gross profit and margin. The title rows stay in
// view when scrolling; printed, the sheet is landscape Letter, one page wide.
//
// It reads the run's data sets and the header as the last generation of the printed report
// filled it, so it does not matter what drove the run.

#include <QString>

namespace rpt {
class Report;
}

namespace report {

class IncomeStatementData;
struct PeriodComparison;

// data: the data sets of a run that found rows; report: the income statement's report after a
// generation of that run; periods, when given: the sheet "Mês a Mês" follows
// (report/MonthlyWorkbook.h). Writes path whole or leaves it as it was (xlsx::XlsxError).
void writeIncomeStatementWorkbook(const QString& path, IncomeStatementData& data,
                                  const rpt::Report& report,
                                  const PeriodComparison* periods = nullptr);

}  // namespace report

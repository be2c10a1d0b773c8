#pragma once
// The income statement as a workbook, in the shape of the printed report: the title and the
// header lines with the run's parameters, the group table with its fourteen columns (numbers in
// the report's formats), the totals as SUM formulas with their values cached, the profit block,
// the expense list with its shares and total, and the net-profit block; after the table's
// columns, each group's cost of goods sold, gross profit and margin. The title rows stay in
// view when scrolling; printed, the sheet is landscape Letter, one page wide.
//
// It reads the statement value alone, so it does not matter what drove the run.

#include <QString>

namespace pout {
class OutputSet;
}

namespace report {

struct IncomeStatement;
struct PeriodComparison;

// statement: a statement that has rows; periods, when given: the sheet "Mês a Mês" follows
// (report/MonthlyWorkbook.h). Writes the workbook for path as one of outputs, which puts it in
// place on commit (xlsx::XlsxError when it cannot be written).
void writeIncomeStatementWorkbook(pout::OutputSet& outputs, const QString& path,
                                  const IncomeStatement& statement,
                                  const PeriodComparison* periods = nullptr);

}  // namespace report

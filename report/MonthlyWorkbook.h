#pragma once
// The sheet "Mês a Mês" of the income statement workbook: the period table (report/PeriodTable.h)
// with its derived lines as formulas whose values are stored, the column titles frozen, values
// in the report's formats, printed landscape on one page wide; under it the chart of net sales,
// gross profit and net profit per period, drawn by the spreadsheet from the sheet's cells.

namespace xlsx {
class Workbook;
}

namespace report {

struct PeriodComparison;

// The sheet's name.
inline constexpr const char* kMonthlySheet = "Mês a Mês";

// Adds the sheet to book (XlsxError when the writer refuses a cell).
void addMonthlySheet(xlsx::Workbook& book, const PeriodComparison& comparison);

}  // namespace report

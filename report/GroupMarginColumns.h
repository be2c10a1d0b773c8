#pragma once
// The gross margin of each group beside the income statement workbook's group table: cost of
// goods sold, gross profit and margin on the group's sales, as formulas over the table's own
// value columns with their values stored (no margin for a group without sales).

#include "report/StatementFigures.h"

namespace xlsx {
class Sheet;
}

namespace report {

// The table's value columns the formulas read (0-based, as the sheet counts them).
struct GroupTableColumns {
    int opening, purchases, sales, closing;
    int first;  // the first of the three margin columns
};

// The captions over the three columns, on the row of the table's last title line.
void writeGroupMarginTitles(xlsx::Sheet& sheet, const GroupTableColumns& t, int captionRow);
void writeGroupMargins(xlsx::Sheet& sheet, const GroupTableColumns& t, int row,
                       const GroupFigures& g);
// The totals line: cost and profit summed over the group lines, the margin of the totals.
void writeGroupMarginTotals(xlsx::Sheet& sheet, const GroupTableColumns& t, int row, int firstLine,
                            int lastLine, const GroupFigures& total);

}  // namespace report

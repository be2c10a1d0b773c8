#pragma once
// Cells as a spreadsheet's formulas name them: column letters ("A", "AB") and cell names ("B7",
// "$B$7"), rows and columns counted from 0.

#include <QString>

namespace xlsx {

QString columnLetters(int column);
QString cellName(int row, int column, bool absolute = false);

}  // namespace xlsx

#pragma once
// The gross margin of each group of a run: cost of goods sold (opening value + purchases −
// closing value), gross profit (sales value − that cost) and the margin on the group's sales,
// null for a group without sales.

#include <QString>

namespace report {
struct StatementFigures;
}

// One object per group, in the movement query's order (an empty array without rows).
QString margensJson(const report::StatementFigures& figures);

#pragma once
// The income statement period by period as one table, read by the workbook's "Mês a Mês" sheet
// and by the monthly PDF alike: rows are the statement's lines (net sales, cost of goods sold,
// gross profit and margin, per group and in total; the four adjustments; updated gross profit;
// each expense account and their total; net profit; the share of sales), columns the periods
// (each beside its prior-year period and the change), the total of the periods and each line's
// share of net sales. Every cell has its value and, for a derived line, the spreadsheet formula
// that computes it from the cells it derives from.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "report/PeriodStatements.h"

namespace report {

enum class LineKind {
    Heading,
    GroupSales,
    SalesTotal,
    GroupCost,
    CostTotal,
    GroupProfit,
    ProfitTotal,
    GroupMargin,
    ProfitMargin,
    Adjustment,  // index: 0 customer discounts, 1 customer interest, 2 supplier discounts, 3 ...
    UpdatedProfit,
    Expense,
    ExpenseTotal,
    NetProfit,
    SalesShare,
};

struct TableLine {
    LineKind kind;
    QString caption;
    int index = -1;  // the group, adjustment or expense account the line is of
    bool bold = false;

    // A percentage of other lines, which is not summed over periods.
    bool ratio() const;
};

enum class ColumnKind { Period, PriorYear, Total, TotalPriorYear, Change, Share };

struct TableColumn {
    ColumnKind kind;
    QString caption;
    const StatementFigures* figures = nullptr;  // Period and PriorYear
    QList<int> summed;                          // Total kinds: the columns they add up
    int current = -1, prior = -1;               // Change: the columns compared; Share: current

    bool percent() const { return kind == ColumnKind::Change || kind == ColumnKind::Share; }
};

struct TableCell {
    std::optional<double> value;  // none: an empty cell (no margin without sales, a heading)
    QString formula;              // empty: a figure of its own
};

class PeriodTable {
public:
    // c must outlive the table.
    explicit PeriodTable(const PeriodComparison& c);

    const QList<TableLine>& lines() const { return lines_; }
    const QList<TableColumn>& columns() const { return columns_; }

    // Where a cell stands in a sheet ("B7"), for the formulas.
    using CellRef = std::function<QString(int line, int column)>;
    TableCell cell(int line, int column, const CellRef& ref = {}) const;

    // Row of the first line of a kind (-1 when none), for charts.
    int lineOf(LineKind kind) const;

private:
    std::optional<double> figure(const TableLine& line, const StatementFigures& f) const;
    std::optional<double> value(int line, int column) const;

    struct GroupKey {
        double codigo;
        QString nome;
    };
    struct ExpenseKey {
        std::optional<double> codigo;
        QString conta;
    };
    QList<GroupKey> groups_;
    QList<ExpenseKey> expenses_;
    QList<TableLine> lines_;
    QList<TableColumn> columns_;
};

// A period's caption: "jan/2025" for a whole calendar month, else "01/01/2025 a 15/01/2025".
QString periodCaption(const Period& p);

}  // namespace report

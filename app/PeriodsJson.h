#pragma once
// The figures of a comparison of periods as one JSON document: the periods in order, each the
// document of a single run for that period (app/FiguresJson.h), beside the same dates a year
// earlier when compared, then the whole period's:
//   {"periodos": [{"inicio": "2025-01-01", "fim": "2025-01-31", "figuras": {...},
//                  "ano_anterior": {"inicio": ..., "fim": ..., "figuras": {...}}}, ...],
//    "total": {"inicio": ..., "fim": ..., "figuras": {...}, "ano_anterior": {...}}}

#include <QString>
#include <QStringList>

namespace report {
class IncomeStatementRun;
struct PeriodColumn;
struct PeriodComparison;
}  // namespace report

class PeriodsJson {
public:
    // Keeps the document of the run just made for column (report::AfterPeriodRun).
    void add(report::IncomeStatementRun& run, const report::PeriodColumn& column, bool priorYear);

    // The whole document; whole: the whole period's run, which the caller made last.
    QString document(const report::PeriodComparison& c, report::IncomeStatementRun& whole) const;

private:
    QStringList docs_;  // in the order of the runs
};

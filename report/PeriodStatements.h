#pragma once
// The income statement of each period of a comparison: the calendar months of the period, the
// same dates a year earlier, or both (each month beside its prior-year month). Every period has
// every option of the whole run, and its figures are exactly those of a single run for that
// period, though all the periods are read in one pass per statement; a period without movement
// has zero figures.

#include <QString>
#include <optional>

#include "report/IncomeStatement.h"
#include "report/IncomeStatementParameters.h"
#include "report/ParameterChecks.h"
#include "report/PeriodSplit.h"
#include "report/StatementFigures.h"

namespace report {

class IncomeStatementRun;

struct PeriodChoice {
    bool porMes = false;       // the period cut into calendar months
    bool anoAnterior = false;  // each period beside the same dates a year earlier
    // Whether the base date is the one the user gave; otherwise each period's own last day.
    bool dataBaseInformada = true;

    bool any() const { return porMes || anoAnterior; }
};

struct PeriodColumn {
    Period period;
    IncomeStatement statement;  // the run's statement for the period
    StatementFigures figures;   // what the comparison reads of it

    static PeriodColumn of(const Period& period, const IncomeStatement& statement);
};

struct PeriodComparison {
    PeriodChoice choice;
    QList<PeriodColumn> periods;    // in order
    QList<PeriodColumn> priorYear;  // one per period, when compared with the year before
    PeriodColumn whole;             // the whole period: the caller's own run, which it fills in
    std::optional<PeriodColumn> wholePriorYear;  // with a total and the year before

    // Whether the columns end with a total of the periods (more than one of them).
    bool hasTotal() const { return periods.size() > 1; }
};

// The parameters of one period's run: p with the period's dates and, unless the user gave one,
// the period's last day as base date (the given one holds for the year before too).
IncomeStatementParameters periodParameters(const IncomeStatementParameters& p, const Period& period,
                                           bool dataBaseInformada);

// Reads every period of the comparison, and the whole period a year earlier when compared, on
// p as the whole period's run used it and checked it; the caller makes that run and fills in
// `whole`. A message that stops the reading before the statements (no warehouse) ends it; a
// period without rows is a statement of zeros.
struct PeriodRunResult {
    PeriodComparison comparison;
    CheckOutcome stop;  // no message: every period ran
};
PeriodRunResult runPeriods(IncomeStatementRun& run, const IncomeStatementParameters& p,
                           const PeriodChoice& choice);

}  // namespace report

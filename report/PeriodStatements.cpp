#include "report/PeriodStatements.h"

#include "report/IncomeStatementRun.h"

namespace report {

IncomeStatementParameters periodParameters(const IncomeStatementParameters& p, const Period& period,
                                           bool dataBaseInformada) {
    IncomeStatementParameters q = p;
    q.dataInicio = period.inicio;
    q.dataFim = period.fim;
    if (!dataBaseInformada) q.dataBase = period.fim;
    return q;
}

PeriodRunResult runPeriods(IncomeStatementRun& run, const IncomeStatementParameters& p,
                           const PeriodChoice& choice, const AfterPeriodRun& after) {
    PeriodRunResult result;
    PeriodComparison& c = result.comparison;
    c.choice = choice;
    c.whole.period = {p.dataInicio, p.dataFim};
    const QString noData = report::noData().message;
    // One period's run; false when it stopped for another reason than an empty movement.
    const auto runOne = [&](const Period& period, bool prior, PeriodColumn& column) {
        const CheckOutcome outcome =
            run.openReport(periodParameters(p, period, choice.dataBaseInformada));
        if (outcome.stops && outcome.message != noData) {
            result.stop = outcome;
            return false;
        }
        column = {period, readStatementFigures(run.Data)};
        if (after) after(run, column, prior);
        return true;
    };

    const QList<Period> periods =
        choice.porMes ? calendarMonths(c.whole.period) : QList<Period>{c.whole.period};
    for (const Period& period : periods) {
        PeriodColumn column;
        if (!runOne(period, false, column)) return result;
        c.periods << column;
        if (!choice.anoAnterior) continue;
        PeriodColumn prior;
        if (!runOne(yearBefore(period), true, prior)) return result;
        c.priorYear << prior;
    }
    if (choice.anoAnterior && c.hasTotal()) {
        PeriodColumn prior;
        if (!runOne(yearBefore(c.whole.period), true, prior)) return result;
        c.wholePriorYear = prior;
    }
    return result;
}

}  // namespace report

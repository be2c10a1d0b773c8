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

PeriodColumn PeriodColumn::of(const Period& period, const IncomeStatement& statement) {
    return {period, statement, statementFigures(statement)};
}

PeriodRunResult runPeriods(IncomeStatementRun& run, const IncomeStatementParameters& p,
                           const PeriodChoice& choice) {
    PeriodRunResult result;
    PeriodComparison& c = result.comparison;
    c.choice = choice;
    c.whole.period = {p.dataInicio, p.dataFim};
    // One period's run; false when it stopped before its statement.
    const auto runOne = [&](const Period& period, PeriodColumn& column) {
        const RunOutcome outcome =
            run.run(periodParameters(p, period, choice.dataBaseInformada), RunAudience::Batch);
        if (!outcome.statement) {
            for (const CheckOutcome& m : outcome.messages)
                if (m.stops) result.stop = m;
            return false;
        }
        column = PeriodColumn::of(period, *outcome.statement);
        return true;
    };

    const QList<Period> periods =
        choice.porMes ? calendarMonths(c.whole.period) : QList<Period>{c.whole.period};
    for (const Period& period : periods) {
        PeriodColumn column;
        if (!runOne(period, column)) return result;
        c.periods << column;
        if (!choice.anoAnterior) continue;
        PeriodColumn prior;
        if (!runOne(yearBefore(period), prior)) return result;
        c.priorYear << prior;
    }
    if (choice.anoAnterior && c.hasTotal()) {
        PeriodColumn prior;
        if (!runOne(yearBefore(c.whole.period), prior)) return result;
        c.wholePriorYear = prior;
    }
    return result;
}

}  // namespace report

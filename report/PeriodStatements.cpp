/*
 * Runs an income statement for each period of a comparison. runPeriods builds the periods and
 * turns each into parameters. It then reads each list in one pass through the run and pairs every
 * resulting statement with its figures as a column.
 */
#include "report/PeriodStatements.h"

#include "report/IncomeStatementRun.h"

namespace report {

IncomeStatementParameters periodParameters(const IncomeStatementParameters& p, const Period& period,
                                           bool dataBaseInformada) {
    IncomeStatementParameters q = p;
    q.dataInicio = period.inicio;
    q.dataFim = period.fim;
    // Without a base date entered by the user, each period takes its own end as its base date.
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
    const QList<Period> periods =
        choice.porMes ? calendarMonths(c.whole.period) : QList<Period>{c.whole.period};
    QList<Period> prior;
    if (choice.anoAnterior) {
        for (const Period& period : periods) prior << yearBefore(period);
        // The whole year-before period rides as the last element of prior and is taken off after
        // the pass. January to March by month gives three prior columns plus wholePriorYear.
        if (periods.size() > 1) prior << yearBefore(c.whole.period);  // beside the total
    }
    // The periods and the year before each read in a pass of their own, so neither reads the
    // rows between them.
    const auto pass = [&](const QList<Period>& list, QList<PeriodColumn>& columns) {
        QList<IncomeStatementParameters> parameters;
        for (const Period& period : list)
            parameters << periodParameters(p, period, choice.dataBaseInformada);
        PassOutcome outcome = run.runPass(parameters);
        if (outcome.stop.hasMessage()) {
            result.stop = outcome.stop;
            return false;
        }
        for (qsizetype i = 0; i < list.size(); ++i)
            columns << PeriodColumn::of(list[i], outcome.statements[i]);
        return true;
    };
    // A stop in either pass returns at once with the message and with the columns filled before
    // it.
    if (!pass(periods, c.periods)) return result;
    if (prior.isEmpty()) return result;
    if (!pass(prior, c.priorYear)) return result;
    if (c.priorYear.size() > periods.size()) c.wholePriorYear = c.priorYear.takeLast();
    return result;
}

}  // namespace report

/*
 * Builds the period comparison document out of per-statement figures documents. documentOf renders
 * one statement with writeFiguresJson into a string and re-indents it, and entry wraps it with its
 * dates and an optional prior-year entry. writePeriodsJson lists the periods in order, then the
 * whole-period total.
 */
#include "app/PeriodsJson.h"

#include <QTextStream>

#include "app/FiguresJson.h"
#include "report/ParameterChecks.h"
#include "report/PeriodStatements.h"

namespace {

QString documentOf(const report::IncomeStatement& statement) {
    QString json;
    QTextStream out(&json);
    // A period without movement is still a period: its document says there were no rows.
    writeFiguresJson(out, statement, statement.hasRows() ? QString() : report::noData().message);
    out.flush();
    // Trimming drops the final newline, and every inner line gets four more spaces so the nested
    // document lines up inside its entry.
    return json.trimmed().replace(u'\n', QStringLiteral("\n    "));
}

QString entry(const report::PeriodColumn& column, const QString& prior = {}) {
    QString s = QStringLiteral("{\"inicio\": \"%1\", \"fim\": \"%2\", \"figuras\": %3")
                    .arg(column.period.inicio.toString(Qt::ISODate),
                         column.period.fim.toString(Qt::ISODate), documentOf(column.statement));
    if (!prior.isEmpty()) s += QStringLiteral(",\n    \"ano_anterior\": ") + prior;
    return s + u'}';
}

}  // namespace

void writePeriodsJson(QTextStream& out, const report::PeriodComparison& c) {
    QStringList periods;
    // priorYear is indexed with the same i as periods, so it must hold at least as many entries
    // whenever anoAnterior is set.
    for (int i = 0; i < c.periods.size(); ++i)
        periods << entry(c.periods[i], c.choice.anoAnterior ? entry(c.priorYear[i]) : QString());
    // One period only: its year before is the whole period's.
    QString wholePrior;
    if (c.wholePriorYear)
        wholePrior = entry(*c.wholePriorYear);
    else if (c.choice.anoAnterior && !c.priorYear.isEmpty())
        wholePrior = entry(c.priorYear.last());
    out << "{\n  \"periodos\": [\n  " << periods.join(QStringLiteral(",\n  ")) << "\n  ],\n"
        << "  \"total\": " << entry(c.whole, wholePrior) << "\n}\n";
}

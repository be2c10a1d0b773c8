#include "app/PeriodsJson.h"

#include <QTextStream>

#include "app/FiguresJson.h"
#include "report/IncomeStatementRun.h"
#include "report/PeriodStatements.h"

namespace {

QString documentOf(report::IncomeStatementRun& run) {
    QString json;
    QTextStream out(&json);
    // A period without movement is still a period: its document says there were no rows.
    writeFiguresJson(out, run,
                     run.Data.Qr_Relatorio.isEmpty() ? report::noData().message : QString());
    out.flush();
    return json.trimmed();
}

QString indented(const QString& json, int spaces) {
    QString pad(spaces, u' ');
    return QString(json).replace(u'\n', u'\n' + pad);
}

QString entry(const report::Period& period, const QString& figures, const QString& prior) {
    QString s = QStringLiteral("{\"inicio\": \"%1\", \"fim\": \"%2\", \"figuras\": %3")
                    .arg(period.inicio.toString(Qt::ISODate), period.fim.toString(Qt::ISODate),
                         indented(figures, 4));
    if (!prior.isEmpty()) s += QStringLiteral(",\n    \"ano_anterior\": ") + prior;
    return s + u'}';
}

}  // namespace

void PeriodsJson::add(report::IncomeStatementRun& run, const report::PeriodColumn&, bool) {
    docs_ << documentOf(run);
}

QString PeriodsJson::document(const report::PeriodComparison& c,
                              report::IncomeStatementRun& whole) const {
    QStringList periods;
    int d = 0;
    QString lastPrior;
    for (int i = 0; i < c.periods.size(); ++i) {
        const QString figures = docs_.value(d++);
        QString prior;
        if (c.choice.anoAnterior) {
            lastPrior = entry(c.priorYear[i].period, docs_.value(d++), {});
            prior = lastPrior;
        }
        periods << entry(c.periods[i].period, figures, prior);
    }
    QString wholePrior;
    if (c.wholePriorYear)
        wholePrior = entry(c.wholePriorYear->period, docs_.value(d++), {});
    else if (c.choice.anoAnterior)
        wholePrior = lastPrior;  // one period only: its year before is the whole's
    return QStringLiteral("{\n  \"periodos\": [\n  ") + periods.join(QStringLiteral(",\n  ")) +
           QStringLiteral("\n  ],\n  \"total\": ") +
           entry(c.whole.period, documentOf(whole), wholePrior) + QStringLiteral("\n}\n");
}

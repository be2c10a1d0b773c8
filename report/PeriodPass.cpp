/*
 * Reads the result sets of several periods with one execution per statement. bindPass fills every
 * period's numbered parameters, the pass-wide dates and the first period's options. splitByPeriod
 * routes each row to its period by the leading period number. readPeriodTables then computes each
 * period's updated gross and net profit through data, in period order. Stock cut-offs are numbered
 * once for the whole pass, so two periods that touch share a cut-off. bindPass and spanOf need a
 * non-empty list; passShape and readPeriodTables return early on an empty one.
 */
#include "report/PeriodPass.h"

#include <QMap>
#include <algorithm>
#include <optional>

#include "platform/db/Query.h"
#include "report/IncomeStatementData.h"
#include "report/IncomeStatementSql.h"

namespace report {
namespace {

// The distinct stock cut-offs of the periods (the day before each and its last day), numbered
// from 1 in day order; a month's last day is the next month's day before.
QMap<QDate, int> cutoffsOf(const QList<IncomeStatementParameters>& periods) {
    // Example: January and February 2023 give 2022-12-31, 2023-01-31 and 2023-02-28; the shared 31
    // January is stored once, so there are 3 cut-offs.
    QMap<QDate, int> cutoffs;
    for (const IncomeStatementParameters& p : periods) {
        cutoffs.insert(p.dataInicio.addDays(-1), 0);
        cutoffs.insert(p.dataFim, 0);
    }
    int number = 0;
    // QMap iterates in key order, so the numbers 1, 2, 3 ascend with the dates.
    for (auto it = cutoffs.begin(); it != cutoffs.end(); ++it) it.value() = ++number;
    return cutoffs;
}

// Binding only the names the statement has lets one binder serve statements that each use a
// different subset of the names.
void setIfUsed(pdb::Query& q, const QString& name, const auto& set) {
    if (q.hasParam(name)) set(q.paramByName(name));
}

// The span of all the periods: the first start, the last end and the latest base date.
struct Span {
    QDate inicio, fim, base;
};
Span spanOf(const QList<IncomeStatementParameters>& periods) {
    // Starting from the first period rather than from empty dates means every min and max compares
    // real dates.
    Span span{periods.first().dataInicio, periods.first().dataFim, periods.first().dataBase};
    for (const IncomeStatementParameters& p : periods) {
        span.inicio = std::min(span.inicio, p.dataInicio);
        span.fim = std::max(span.fim, p.dataFim);
        span.base = std::max(span.base, p.dataBase);
    }
    return span;
}

}  // namespace

PassShape passShape(const QList<IncomeStatementParameters>& periods) {
    if (periods.isEmpty()) return {};
    const Span span = spanOf(periods);
    // The counts are of periods and of distinct cut-offs: the two-month example gives 2 and 3.
    return {int(periods.size()), int(cutoffsOf(periods).size()),
            titleReachFor(span.inicio, span.fim)};
}

void bindPass(pdb::Query& q, const QList<IncomeStatementParameters>& periods) {
    const QMap<QDate, int> cutoffs = cutoffsOf(periods);
    const IncomeStatementParameters& first = periods.first();
    const auto date = [](const QDate& d) {
        return [d](pdb::Param p) { p.setDateTime(d.startOfDay()); };
    };
    const auto number = [](double v) { return [v](pdb::Param p) { p.setFloat(v); }; };
    const auto text = [](const QString& v) { return [v](pdb::Param p) { p.setText(v); }; };
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const IncomeStatementParameters& p = periods[i];
        // Names take the period's 1-based position, the numbering that splitByPeriod expects in
        // the rows' first column.
        const QString n = QString::number(i + 1);
        setIfUsed(q, QStringLiteral("INICIO_") + n, date(p.dataInicio));
        setIfUsed(q, QStringLiteral("FIM_") + n, date(p.dataFim));
        setIfUsed(q, QStringLiteral("BASE_") + n, date(p.dataBase));
        // In the example, February binds CORTE_INICIAL_2 = 2 (31 January) and CORTE_FINAL_2 = 3
        // (28 February).
        setIfUsed(q, QStringLiteral("CORTE_INICIAL_") + n,
                  [c = cutoffs.value(p.dataInicio.addDays(-1))](pdb::Param v) { v.setInteger(c); });
        setIfUsed(q, QStringLiteral("CORTE_FINAL_") + n,
                  [c = cutoffs.value(p.dataFim)](pdb::Param v) { v.setInteger(c); });
    }
    // Each cut-off's movements are those from the first day of the next day's month up to the
    // next day; none when the next day is a month's first day.
    std::optional<QDate> desde, ate;
    for (auto it = cutoffs.begin(); it != cutoffs.end(); ++it) {
        const QString n = QString::number(it.value());
        // Example: cut-off 2023-01-15 binds ATE 16 January and DESDE 1 January, and it widens the
        // pass range. Cut-off 2023-01-31 binds 1 February for both and is left out of the range.
        const QDate next = it.key().addDays(1);
        const QDate monthStart(next.year(), next.month(), 1);
        setIfUsed(q, QStringLiteral("ATE_") + n, date(next));
        setIfUsed(q, QStringLiteral("DESDE_") + n, date(monthStart));
        if (monthStart == next) continue;
        desde = desde ? std::min(*desde, monthStart) : monthStart;
        ate = ate ? std::max(*ate, next) : next;
    }
    // When every next day is a month's first, both pass bounds fall on the day after the earliest
    // cut-off.
    if (!desde) desde = ate = cutoffs.firstKey().addDays(1);
    setIfUsed(q, QStringLiteral("PASS_DESDE"), date(*desde));
    setIfUsed(q, QStringLiteral("PASS_ATE"), date(*ate));
    const Span span = spanOf(periods);
    setIfUsed(q, QStringLiteral("PASS_INICIO"), date(span.inicio));
    setIfUsed(q, QStringLiteral("PASS_FIM"), date(span.fim));
    setIfUsed(q, QStringLiteral("PASS_BASE"), date(span.base));

    setIfUsed(q, QStringLiteral("CODIGO_EMPRESA"), number(first.codigoEmpresa));
    setIfUsed(q, QStringLiteral("CODIGO_FAMILIA"), number(first.codigoFamilia()));
    setIfUsed(q, QStringLiteral("CODIGO_GRUPO"), number(first.codigoGrupo()));
    setIfUsed(q, QStringLiteral("TIPO"), text(first.tipo));
    setIfUsed(q, QStringLiteral("CODIGO_EMPRESA_LOCAL"), number(first.codigoEmpresaLocal));
    setIfUsed(q, QStringLiteral("CODIGO_EMPENHO"), number(first.conta()));
    setIfUsed(q, QStringLiteral("TIPO_DATA"), text(first.relativo));
}

namespace {

// A pass statement's rows split by their first column, the period number (from 1), into one
// table per period without that column.
QList<ResultTable> splitByPeriod(const QString& sql,
                                 const QList<IncomeStatementParameters>& periods) {
    pdb::Query q;
    q.setSql(sql);
    bindPass(q, periods);
    q.open();
    QList<ResultTable> tables(periods.size());
    QStringList columns;
    // Column 0 is the period number, so the shared column list starts at 1; each table gets the
    // list even when its period has no rows.
    for (int i = 1; i < q.fieldCount(); ++i) columns << q.field(i).name();
    for (ResultTable& t : tables) t.columns = columns;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 period = q.field(0).asInteger();
        QVariantList row;
        row.reserve(q.fieldCount() - 1);
        for (int i = 1; i < q.fieldCount(); ++i) row << q.field(i).asVariant();
        // The period number must lie between 1 and the number of periods; rows keep their order
        // within each period.
        tables[period - 1].rows << row;
    }
    return tables;
}

// A figure of a one-row set as a single run's chain reads it from its query: null (or no row)
// as 0.
double figure(const ResultTable& t, const char* column) {
    return t.value(0, QLatin1String(column)).toDouble();
}

}  // namespace

QList<StatementTables> readPeriodTables(const QList<IncomeStatementParameters>& periods,
                                        IncomeStatementData& data) {
    if (periods.isEmpty()) return {};
    const PassShape shape = passShape(periods);
    const qsizetype n = periods.size();
    // Each of the four statements is bound and executed once, over all the periods.
    const auto read = [&](const QString& sql) { return splitByPeriod(sql, periods); };
    const QList<ResultTable> movement = read(relatorioSql(shape));
    const QList<ResultTable> receipts = read(recebimentosSql(shape));
    const QList<ResultTable> payments = read(pagamentoSql(shape));
    const QList<ResultTable> expenses = read(despesaContabilSql(shape));

    QList<StatementTables> result;
    result.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        ProfitInputs in;
        in.lucroBruto = figure(movement[i], "LUCRO_BRUTO");
        in.descontoCliente = figure(receipts[i], "DESCONTO");
        in.jurosCliente = figure(receipts[i], "ACRESCIMO");
        in.descontoFornecedor = figure(payments[i], "PAGAMENTO_DESCONTO");
        in.jurosFornecedor = figure(payments[i], "PAGAMENTO_ACRESCIMO");
        in.totalDespesas = figure(expenses[i], "VALOR_TOTAL");
        in.valorVenda = figure(movement[i], "VALOR_TOTAL_VENDA");
        // The two profit queries are taken right after this period's openProfit, before the next
        // period reopens them, so each entry holds its own profits.
        data.openProfit(in);
        result << StatementTables{movement[i],
                                  receipts[i],
                                  payments[i],
                                  expenses[i],
                                  tableOf(data.Qr_LucroBrutoAtualizado),
                                  tableOf(data.Qr_LucroLiquido)};
    }
    return result;
}

}  // namespace report

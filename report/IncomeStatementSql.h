#pragma once
// The statements of the income statement's data sets, in the ERP database's Oracle SQL. The
// data layer adapts them to the engine behind the connection; nothing here knows the engine.

#include <QDate>
#include <QString>

namespace report {

// How the receipts, payments and expenses reach their titles, or a title's payments, and the
// purchases their invoices' items. By key: each of the period's rows looks its title (or its
// payments) up by its key, and the items are read within the keys of the period's invoices, so
// the reading follows the period, however long the history. Joined: the period's rows are joined
// to the titles (or items) once, which PostgreSQL does by reading every title (or payment, or
// item) into a hash; over a long period that costs less than a look-up per row.
enum class TitleReach { ByKey, Joined };

// The reach for a period, or a pass's span, from start to end: by key up to six months.
TitleReach titleReachFor(const QDate& start, const QDate& end);

// The two stock cut-offs of a run: 1, the day before the period, and 2, its last day; each
// with the start of the next day E (ate) and the first day of E's month (desde), as expressions
// of :data_inicial and :data_final in date functions that both engines have.
struct RunCutoff {
    int number;
    QString ate, desde;
};
inline constexpr int kRunCutoffNumbers[] = {1, 2};
RunCutoff runCutoff(int number);
// The run's cut-offs as rows (corte, ate, desde), as a pass binds its own.
QString runCutoffRows();
// The two conditions, each one range of its indexes, by which a monthly closing's rows f stand
// for the stock under the month ct.desde: its row of that month, or the last row of a key that
// closed an earlier month.
QStringList closingAtCutoff();

// A clause (and not exists ...): the receivable title t is not linked to a cancelled or returned
// outgoing invoice.
extern const char* const kTitleNotCancelled;

// A pass computes several periods in one execution of each statement. Its statements take the
// periods as bound rows: for period i (from 1) :inicio_i, :fim_i and :base_i (its dates and base
// date) and :corte_inicial_i, :corte_final_i (the numbers of its two stock cut-offs); for cut-off
// j (from 1), whose day is the day before a period or a period's last day, :ate_j (the next
// day's start) and :desde_j (the first day of that next day's month); the span of all the
// periods, :pass_inicio, :pass_fim and :pass_base (the latest base date); and the span of the
// cut-offs' movements, :pass_desde to :pass_ate (empty when every cut-off is a month's end). Every
// row they return starts with PERIODO, the period's number; the rest of a period's rows are those
// of the single run's statement for that period, in its order. The one-row statements return
// one row per period.
struct PassShape {
    int periods = 0;
    int cutoffs = 0;
    TitleReach titles = TitleReach::ByKey;  // from the span of the periods
};

// One row per product group: stock at the start and end of the period, purchases and net sales,
// each as quantity, weight and value, and the report-wide totals VALOR_TOTAL_VENDA, SALDO and
// LUCRO_BRUTO repeated on every row.
QString relatorioSql(TitleReach titles = TitleReach::ByKey);
QString relatorioSql(const PassShape& shape);

// The stock branch of relatorioSql before grouping: one row per listed stock record (group,
// warehouse, material) with its quantity, weight and value on the day before the period and on
// its last day.
QString stockRecordsSql();

// One row: ACRESCIMO, DESCONTO of the receipts of receivable titles.
QString recebimentosSql(TitleReach titles = TitleReach::ByKey);
QString recebimentosSql(const PassShape& shape);

// One row: PAGAMENTO_ACRESCIMO, PAGAMENTO_DESCONTO of the payments of payable titles.
QString pagamentoSql(TitleReach titles = TitleReach::ByKey);
QString pagamentoSql(const PassShape& shape);

// One row per expense account: CODIGO_EMPENHO, CONTA_CONTABIL, VALOR, VALOR_TOTAL, PERCENTUAL.
QString despesaContabilSql(TitleReach titles = TitleReach::ByKey);
QString despesaContabilSql(const PassShape& shape);

// One row: LUCRO_BRUTO, LUCRO_BRUTO_ATUALIZADO.
QString lucroBrutoAtualizadoSql();

// One row: LUCRO_BRUTO, LUCRO_LIQUIDO, TRANSF_LUCROS_PREJUIZOS, SALDO_APURADO_PERIODO,
// PERC_SOBRE_FATURAMENTO.
QString lucroLiquidoSql();

}  // namespace report

#include "bench/Floor.h"

#include <QStringList>

#include "report/IncomeStatementSql.h"

namespace bench {

namespace {

const char* const kPeriod =
    "between trunc(to_date(:data_inicial)) and trunc(to_date(:data_final))+0.99999";

// The period's settlements through their date index, each title's company read by its key:
// a join lets PostgreSQL hash the whole title table (700 ms at scale 100 for a month's 15 k
// receipts, against 190 ms by key), which would make the floor slow for its plan, not its rows.
// The complete floor also reads what the title look-up of a receipt tests (titleTest).
QString settlementRows(const char* table, const char* value, const char* titles, const char* key,
                       const char* titleTest = "") {
    return QStringLiteral(R"SQL(select r.%2
          from %1 r
         where r.data between :data_inicial and :data_final
           and (select t.codigo_empresa from %3 t where t.%4 = r.%4%5) = :codigo_empresa)SQL")
        .arg(QLatin1String(table), QLatin1String(value), QLatin1String(titles), QLatin1String(key),
             QLatin1String(titleTest));
}

// The stock records' warehouses (written @almoxarifados@ in the rows): the session's list that the
// report writes, or, for a session that has none (`dre sql`), the active warehouses of the company,
// which is what the report lists when none are chosen.
QString warehouseRows(FloorWarehouses warehouses) {
    return QLatin1String(warehouses == FloorWarehouses::Listed
                             ? "select numero from norva.clausula_in c where c.chave = 1"
                             : "select a.codigo_almoxarifado from norva_mat.almoxarifado a "
                               "where a.codigo_empresa = :codigo_empresa and a.ativo = 1");
}

// A row's material with its group, as every movement branch reads it.
const char* const kMaterialGroup = R"SQL(
          join norva_mat.material m on m.codigo_material = %1.codigo_material
          join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo
                                and g.codigo_familia = m.codigo_familia)SQL";

QString materialGroup(const char* alias) {
    return QString::fromLatin1(kMaterialGroup).arg(QLatin1String(alias));
}

// Billing rows, purchase items and stock records: the floor reads the tables alone, the complete
// floor as the statements do (the billing view, each row's material and group, the purchase
// items within the keys of the period's invoices).
QStringList baseRows(bool complete) {
    const QString period = QLatin1String(kPeriod);
    if (!complete)
        return {QStringLiteral(R"SQL(select f.valor_produto_item valor
          from norva_ven.item_faturamento f
         where f.data_faturamento %1
           and f.codigo_empresa = :codigo_empresa)SQL")
                    .arg(period),
                QStringLiteral(R"SQL(select i.valor_mercadoria
          from norva_mat.nota_entrada n
          join norva_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada
         where n.data_entrada %1
           and n.codigo_empresa = :codigo_empresa)SQL")
                    .arg(period),
                QStringLiteral(R"SQL(select e.quantidade
          from norva_mat.estoque e
         where e.codigo_almoxarifado in (@almoxarifados@))SQL")};
    return {QStringLiteral(R"SQL(select rvf.valor_produto_item valor
          from norva_ven.v_relacao_faturamento rvf%2
          left join norva_ven.categoria_pedido ct
            on rvf.categoria_saida = ct.sequencial_categoria_pedido
         where rvf.data_faturamento %1
           and rvf.codigo_empresa = :codigo_empresa)SQL")
                .arg(period, materialGroup("rvf")),
            QStringLiteral(R"SQL(select i.valor_mercadoria
          from norva_mat.nota_entrada n
          join norva_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada%2
         where n.data_entrada %1
           and n.codigo_empresa = :codigo_empresa
           and i.sequencial_nota_entrada between
               (select min(n2.sequencial_nota_entrada + 0) from norva_mat.nota_entrada n2
                 where n2.data_entrada %1)
           and (select max(n2.sequencial_nota_entrada + 0) from norva_mat.nota_entrada n2
                 where n2.data_entrada %1))SQL")
                .arg(period, materialGroup("i")),
            QStringLiteral(R"SQL(select e.quantidade
          from norva_mat.estoque e%1
         where e.codigo_almoxarifado in (@almoxarifados@))SQL")
                .arg(materialGroup("e"))};
}

// The stock at the two cut-offs: the closing rows of the records and the costs of their
// companies, and the last movements in each cut-off's month before it. The movements' bounds are
// written out per cut-off: joined to the cut-off rows, PostgreSQL scans the whole ledger.
QStringList cutoffRows() {
    const QString companies = QStringLiteral(
        "select distinct a2.codigo_empresa from norva_mat.almoxarifado a2 "
        "where a2.codigo_almoxarifado in (@almoxarifados@)");
    QStringList rows;
    for (const QString& closing : report::closingAtCutoff()) {
        rows << QStringLiteral(R"SQL(select f.quantidade
          from %1 ct cross join norva_mat.fechamento_estoque f
         where %2 and f.codigo_almoxarifado in (@almoxarifados@))SQL")
                    .arg(report::runCutoffRows(), closing)
             << QStringLiteral(R"SQL(select f.custo_medio
          from %1 ct cross join norva_mat.fechamento_custo f
         where %2 and f.codigo_empresa in (%3))SQL")
                    .arg(report::runCutoffRows(), closing, companies);
    }
    for (const int n : report::kRunCutoffNumbers) {
        const report::RunCutoff c = report::runCutoff(n);
        rows << QStringLiteral(R"SQL(select mv.saldo_quantidade
          from norva_mat.movimento_estoque mv
         where mv.codigo_almoxarifado in (@almoxarifados@)
           and mv.data >= %1 and mv.data < %2)SQL")
                    .arg(c.desde, c.ate)
             << QStringLiteral(R"SQL(select mv.custo_medio
          from (%3) e cross join norva_mat.movimento_estoque mv
         where mv.codigo_empresa = e.codigo_empresa
           and mv.data >= %1 and mv.data < %2)SQL")
                    .arg(c.desde, c.ate, companies);
    }
    return rows;
}

// The expenses by due date (the benches' choice): the titles due in the period with their cost
// split, and each title's payments up to the base date, by the title's key. Each value is read,
// and the row's value stays a figure of the tables (max, and nothing of the others), so that the
// floor's exact sum takes its quick way, as it does with every other row. The statement also
// tests a conversion for the rows of a positive value; the floor leaves that out.
QString expenseRows() {
    return QStringLiteral(
        R"SQL(select nvl((select max(p.valor_liquido) from norva_fin.pagamento_titulo p
                      where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                        and p.data <= :data_base), 0)
               + nvl(0 * (select max(p.valor_liquido) from norva_fin.pagamento_fatura p
                           where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                             and p.data <= :data_base), 0)
               + nvl(0 * c.valor, 0)
          from norva_fin.titulo_pagar t
          left join norva_fin.custo_titulo_pagar c
            on c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
         where t.data_vencimento between :data_inicial and :data_final
           and t.codigo_empresa = :codigo_empresa)SQL");
}

}  // namespace

QString floorSql(FloorKind kind, FloorWarehouses warehouses) {
    const bool complete = kind == FloorKind::Complete;
    QStringList rows = baseRows(complete);
    if (kind != FloorKind::Base) {
        rows << QStringLiteral(R"SQL(select m.quantidade
          from norva_mat.movimento_estoque m
         where m.codigo_almoxarifado in (@almoxarifados@)
           and m.data %1)SQL")
                    .arg(QLatin1String(kPeriod));
        for (const char* table :
             {"norva_fin.recebimento_titulo", "norva_fin.recebimento_titulo_cheque",
              "norva_fin.recebimento_fatura"})
            rows << settlementRows(table, "valor", "norva_fin.titulo_receber",
                                   "sequencial_titulo_receber",
                                   complete ? report::kTitleNotCancelled : "");
        for (const char* table : {"norva_fin.pagamento_titulo", "norva_fin.pagamento_fatura"})
            rows << settlementRows(table, "valor_liquido", "norva_fin.titulo_pagar",
                                   "sequencial_titulo_pagar");
    }
    if (complete) rows << cutoffRows() << expenseRows();
    return QStringLiteral("select count(*) linhas, sum(b.valor) valor\n  from (") +
           rows.join(QStringLiteral("\n        union all\n        "))
               .replace(QStringLiteral("@almoxarifados@"), warehouseRows(warehouses)) +
           QStringLiteral(") b");
}

}  // namespace bench

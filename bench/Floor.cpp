#include "bench/Floor.h"

namespace bench {

namespace {

const char* const kFloorRows = R"SQL(select f.valor_produto_item valor
          from norva_ven.item_faturamento f
         where f.data_faturamento between trunc(to_date(:data_inicial)) and trunc(to_date(:data_final))+0.99999
           and f.codigo_empresa = :codigo_empresa
        union all
        select i.valor_mercadoria
          from norva_mat.nota_entrada n
          join norva_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada
         where n.data_entrada between trunc(to_date(:data_inicial)) and trunc(to_date(:data_final))+0.99999
           and n.codigo_empresa = :codigo_empresa
        union all
        select e.quantidade
          from norva_mat.estoque e
         where e.codigo_almoxarifado in (%1))SQL";

// The period's settlements through their date index, each title's company read by its key:
// a join lets PostgreSQL hash the whole title table (700 ms at scale 100 for a month's 15 k
// receipts, against 190 ms by key), which would make the floor slow for its plan, not its rows.
QString settlementRows(const char* table, const char* value, const char* titles, const char* key) {
    return QStringLiteral(R"SQL(
        union all
        select r.%2
          from %1 r
         where r.data between :data_inicial and :data_final
           and (select t.codigo_empresa from %3 t where t.%4 = r.%4) = :codigo_empresa)SQL")
        .arg(QLatin1String(table), QLatin1String(value), QLatin1String(titles), QLatin1String(key));
}

// The stock records' warehouses: the session's list that the report writes, or, for a session
// that has none (`dre sql`), the active warehouses of the company, which is what the report
// lists when none are chosen.
QString warehouseRows(FloorWarehouses warehouses) {
    return QLatin1String(warehouses == FloorWarehouses::Listed
                             ? "select numero from norva.clausula_in c where c.chave = 1"
                             : "select a.codigo_almoxarifado from norva_mat.almoxarifado a "
                               "where a.codigo_empresa = :codigo_empresa and a.ativo = 1");
}

}  // namespace

QString floorSql(bool extended, FloorWarehouses warehouses) {
    QString rows = QString::fromUtf8(kFloorRows);
    if (extended) {
        rows += QStringLiteral(R"SQL(
        union all
        select m.quantidade
          from norva_mat.movimento_estoque m
         where m.codigo_almoxarifado in (%1)
           and m.data between trunc(to_date(:data_inicial)) and trunc(to_date(:data_final))+0.99999)SQL");
        for (const char* table :
             {"norva_fin.recebimento_titulo", "norva_fin.recebimento_titulo_cheque",
              "norva_fin.recebimento_fatura"})
            rows += settlementRows(table, "valor", "norva_fin.titulo_receber",
                                   "sequencial_titulo_receber");
        for (const char* table : {"norva_fin.pagamento_titulo", "norva_fin.pagamento_fatura"})
            rows += settlementRows(table, "valor_liquido", "norva_fin.titulo_pagar",
                                   "sequencial_titulo_pagar");
    }
    return QStringLiteral("select count(*) linhas, sum(b.valor) valor\n  from (") +
           rows.replace(QStringLiteral("(%1)"), u'(' + warehouseRows(warehouses) + u')') +
           QStringLiteral(") b");
}

}  // namespace bench

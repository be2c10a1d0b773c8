// The stock of the movement query, computed for all records at once from the monthly closing and
// the movements since, against the ERP's stock routines asked one record at a time, on the demo
// books: every record, every column, to the last digit.
#include <QDate>
#include <QMap>
#include <vector>

#include "report/IncomeStatementSql.h"
#include "tests/support/ErpTest.h"

namespace {

// The stock of each record of the listed warehouses by the ERP's routines, one call per value.
const char* const kStockByRoutines = R"SQL(
select al.codigo_almoxarifado, es.codigo_material,
       (select quantidade
          from table(NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(
                al.codigo_empresa, al.codigo_almoxarifado, m.codigo_material,
                to_date(:data_inicial)-1))) quantidade_estoque_inicial,
       nvl(NORVA_MAT.SALDO_ANTERIOR(m.codigo_material, al.codigo_almoxarifado,
                                    to_date(:data_inicial)-1), 0) peso_estoque_inicial,
       round(nvl(NORVA_MAT.CUSTO_MEDIO(m.codigo_material, to_date(:data_inicial)-1,
                                       al.codigo_empresa)
                 * NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(m.codigo_material,
                       al.codigo_almoxarifado, to_date(:data_inicial)-1), 0), 6)
         valor_estoque_inicial,
       (select quantidade
          from table(NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(
                al.codigo_empresa, al.codigo_almoxarifado, m.codigo_material,
                to_date(:data_final)))) quantidade_estoque_final,
       nvl(NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(m.codigo_material, al.codigo_almoxarifado,
                                                to_date(:data_final)), 0) peso_estoque_final,
       round(nvl(NORVA_MAT.CUSTO_MEDIO(m.codigo_material, to_date(:data_final),
                                       al.codigo_empresa)
                 * NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(m.codigo_material,
                       al.codigo_almoxarifado, to_date(:data_final)), 0), 6)
         valor_estoque_final
  from norva_mat.almoxarifado al
  join norva_mat.estoque es on es.codigo_almoxarifado = al.codigo_almoxarifado
  join norva_mat.material m on m.codigo_material = es.codigo_material
 where al.codigo_almoxarifado in (select numero from norva.clausula_in c where c.chave = 1)
   and m.aplicacao_direta <> 1)SQL";

// The six stock columns of a record, keyed by warehouse and material.
using Records = QMap<QPair<qint64, qint64>, std::vector<QVariant>>;

// Builds a map keyed by the warehouse and material in columns firstColumn and firstColumn + 1,
// holding the six columns after them. Each row needs at least firstColumn + 8 columns.
// QMap::insert replaces values, so if a key repeats, the later row wins.
Records keyed(const pdb::ResultSet& r, int firstColumn) {
    Records out;
    for (const auto& row : r.rows)
        out.insert(
            {row.at(firstColumn).toLongLong(), row.at(firstColumn + 1).toLongLong()},
            std::vector<QVariant>(row.begin() + firstColumn + 2, row.begin() + firstColumn + 8));
    return out;
}

class StockAtCutOffTest : public testsupport::ErpTest {};

TEST_P(StockAtCutOffTest, EqualsTheRoutinesForEveryRecordAndPeriod) {
    startFrom(testsupport::generatedDemoData(1, 7));
    // IN-list key 1 lists every warehouse, and that is the list the routines' query filters on.
    run("insert into norva.clausula_in (chave, numero) select 1, codigo_almoxarifado from "
        "norva_mat.almoxarifado");
    // A record without any movement: no quantity, no weight, no value.
    const QVariant unmoved = value(
        "select min(m.codigo_material) from norva_mat.material m where m.aplicacao_direta = 0 "
        "and not exists (select 1 from norva_mat.movimento_estoque mv "
        "where mv.codigo_almoxarifado = 1 and mv.codigo_material = m.codigo_material)");
    // The smallest direct-application-0 material with no movement in warehouse 1 must exist, or
    // the unmoved-record checks below would have nothing to look at.
    ASSERT_FALSE(unmoved.isNull());
    // A zero-quantity estoque row turns that material into a record of warehouse 1 without any
    // movement.
    run("insert into norva_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) "
        "values (1, :m, 0)",
        {{"m", pdb::ParamValue::fromInteger(unmoved.toLongLong())}});

    struct Period {
        const char* name;
        QDate first, last;
    };
    const Period periods[] = {
        {"a whole month", {2025, 3, 1}, {2025, 3, 31}},
        {"twelve months", {2025, 1, 1}, {2025, 12, 31}},
        {"mid-month to mid-month", {2025, 3, 15}, {2025, 4, 20}},
        {"from the first day of the history", {2022, 1, 1}, {2022, 1, 31}},
        {"to the last day of a month", {2024, 5, 10}, {2024, 5, 31}},
        {"a leap day", {2024, 2, 29}, {2024, 2, 29}},
        {"a single day", {2023, 7, 17}, {2023, 7, 17}},
    };
    for (const Period& p : periods) {
        SCOPED_TRACE(p.name);
        // One parameter map binds both queries, so both see the same period and filters.
        const pdb::ParamMap params{
            {"data_inicial", pdb::ParamValue::fromDateTime(p.first.startOfDay())},
            {"data_final", pdb::ParamValue::fromDateTime(p.last.startOfDay())},
            {"codigo_empresa", pdb::ParamValue::fromFloat(0)},
            {"tipo", pdb::ParamValue::fromText(QStringLiteral("T"))},
            {"codigo_familia", pdb::ParamValue::fromFloat(0)},
            {"codigo_grupo", pdb::ParamValue::fromFloat(0)}};
        const Records expected = keyed(run(QString::fromUtf8(kStockByRoutines), params), 0);
        // The report's query has three columns before warehouse and material, hence the offset of
        // 3. The routines' query starts at 0.
        const Records actual = keyed(run(report::stockRecordsSql(), params), 3);
        // More than 100 records keeps an empty or near-empty result from passing the comparison.
        ASSERT_GT(expected.size(), 100);
        ASSERT_EQ(actual.keys(), expected.keys());
        int moved = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const std::vector<QVariant> got = actual.value(it.key());
            for (int i = 0; i < 6; ++i) {
                const QVariant& want = it.value().at(i);
                // Nullness is compared first because a null QVariant converts to 0 and would
                // otherwise match a real zero. The values are then compared with exact double
                // equality.
                ASSERT_EQ(got.at(i).isNull(), want.isNull())
                    << "record " << it.key().first << "/" << it.key().second << " column " << i;
                ASSERT_EQ(got.at(i).toDouble(), want.toDouble())
                    << "record " << it.key().first << "/" << it.key().second << " column " << i;
            }
            // Counts records whose initial quantity (column 0) differs from their final quantity
            // (column 3). At least one must differ, or the two cut-offs would not be tested apart.
            moved += it.value().at(0) != it.value().at(3);
        }
        EXPECT_GT(moved, 0);  // the cut-offs lie apart in the ledger
        // Columns 0 and 3 are the quantities and stay null for the unmoved record. Column 1, the
        // initial weight, and column 5, the final value, come out as 0.
        const std::vector<QVariant> none = actual.value({1, unmoved.toLongLong()});
        EXPECT_TRUE(none.at(0).isNull());
        EXPECT_TRUE(none.at(3).isNull());
        EXPECT_EQ(none.at(1).toDouble(), 0);
        EXPECT_EQ(none.at(5).toDouble(), 0);
    }
}

DRE_INSTANTIATE_ENGINES(StockAtCutOffTest);

}  // namespace

// The monthly stock closing: what the demo build writes is the ledger's balance before each
// month, and the trigger keeps it so when movements are written, also in an earlier month.
#include "erp/DemoData.h"
#include "erp/StockClosing.h"
#include "tests/erp/ErpDatabase.h"

namespace {

class StockClosingTest : public ErpTest {
protected:
    qint64 count(const QString& sql) {
        return c().executeNative(sql, {}).rows.at(0).at(0).toLongLong();
    }

    // Closing rows that differ from the ledger's last movement before their month.
    qint64 rowsOffTheLedger() {
        return count(QStringLiteral(R"SQL(
            select count(*) from norva_mat.fechamento_estoque f
             where f.peso <> (select m.saldo_peso from norva_mat.movimento_estoque m
                               where m.codigo_almoxarifado = f.codigo_almoxarifado
                                 and m.codigo_material = f.codigo_material and m.data < f.mes
                               order by m.data desc, m.sequencial_movimento desc limit 1)
                or f.quantidade <> (select m.saldo_quantidade from norva_mat.movimento_estoque m
                               where m.codigo_almoxarifado = f.codigo_almoxarifado
                                 and m.codigo_material = f.codigo_material and m.data < f.mes
                               order by m.data desc, m.sequencial_movimento desc limit 1))SQL")) +
               count(QStringLiteral(R"SQL(
            select count(*) from norva_mat.fechamento_custo f
             where f.custo_medio <> (select m.custo_medio from norva_mat.movimento_estoque m
                               where m.codigo_empresa = f.codigo_empresa
                                 and m.codigo_material = f.codigo_material and m.data < f.mes
                               order by m.data desc, m.sequencial_movimento desc limit 1))SQL"));
    }

    // Rows in which the closing kept by the trigger differs from one built anew from the ledger.
    qint64 rowsOffARebuild() {
        const char* const tables[] = {"fechamento_estoque", "fechamento_custo"};
        for (const char* table : tables) {
            c().executeNative(QStringLiteral("create table norva_mat.mantido_%1 as select * from "
                                             "norva_mat.%1")
                                  .arg(QLatin1String(table)),
                              {});
            c().executeNative(QStringLiteral("delete from norva_mat.%1").arg(QLatin1String(table)),
                              {});
        }
        erp::buildStockClosing(c());
        qint64 off = 0;
        for (const char* table : tables) {
            const QString kept = QStringLiteral("norva_mat.mantido_") + QLatin1String(table);
            const QString built = QStringLiteral("norva_mat.") + QLatin1String(table);
            for (const auto& [a, b] : {std::pair(kept, built), std::pair(built, kept)})
                off += count(QStringLiteral("select count(*) from (select * from %1 except "
                                            "select * from %2) x")
                                 .arg(a, b));
            c().executeNative(QStringLiteral("drop table ") + kept, {});
        }
        return off;
    }

    void move(qint64 seq, const QDateTime& when, double quantity, double balance, double cost) {
        c().execute(
            QStringLiteral("insert into norva_mat.movimento_estoque (sequencial_movimento, "
                           "codigo_empresa, codigo_almoxarifado, codigo_material, data, "
                           "tipo_movimento, quantidade, peso, custo_unitario, saldo_quantidade, "
                           "saldo_peso, custo_medio) values (:s, 1, 1, :m, :d, 'A', :q, :q, null, "
                           ":b, :b, :c)"),
            {{"s", pdb::ParamValue::fromInteger(seq)},
             {"m", pdb::ParamValue::fromInteger(material_)},
             {"d", pdb::ParamValue::fromDateTime(when)},
             {"q", pdb::ParamValue::fromFloat(quantity)},
             {"b", pdb::ParamValue::fromFloat(balance)},
             {"c", pdb::ParamValue::fromFloat(cost)}});
    }

    qint64 material_ = 0;
};

TEST_P(StockClosingTest, FollowsTheLedgerAsBuiltAndAsMovementsAreWritten) {
    erp::generateDemoData(c(), 1, 7);
    ASSERT_GT(count(QStringLiteral("select count(*) from norva_mat.fechamento_estoque")), 1000);
    EXPECT_EQ(rowsOffTheLedger(), 0);

    material_ = c().executeNative(QStringLiteral("select min(codigo_material) from "
                                                 "norva_mat.movimento_estoque where "
                                                 "codigo_almoxarifado = 1"),
                                  {})
                    .rows.at(0)
                    .at(0)
                    .toLongLong();
    const qint64 last =
        count(QStringLiteral("select max(sequencial_movimento) from "
                             "norva_mat.movimento_estoque"));
    // A movement after every other, one in an earlier month (written late), one on the last
    // second of a month, and one in a month without any movement of the pair before.
    move(last + 1, QDateTime(QDate(2027, 2, 10), QTime(9, 0)), 5, 1005, 7.5);
    move(last + 2, QDateTime(QDate(2023, 5, 17), QTime(9, 0)), -2, 998, 6.25);
    move(last + 3, QDateTime(QDate(2024, 8, 31), QTime(23, 59, 59)), 3, 1003, 6.5);
    move(last + 4, QDateTime(QDate(2021, 6, 1), QTime(0, 0)), 1, 1, 1.25);
    EXPECT_EQ(rowsOffTheLedger(), 0);
    EXPECT_EQ(rowsOffARebuild(), 0);
}

DRE_INSTANTIATE_ENGINES(StockClosingTest);

}  // namespace

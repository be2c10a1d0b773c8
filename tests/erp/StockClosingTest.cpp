// The monthly stock closing: what the demo build writes is the ledger's balance before each
// month, and the trigger keeps it so when movements are written, also in an earlier month.
#include <functional>

#include "erp/StockClosing.h"
#include "tests/support/ErpTest.h"

namespace {

class StockClosingTest : public testsupport::ErpTest {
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

    // Breaks of the closing's form, in both tables: a row other than a key's last without the
    // next month's row, a key without exactly one last row, a last row with a movement in or
    // after its month, a key whose first row is not the month after its first movement's.
    qint64 rowsOutOfForm() {
        const bool sqlite = c().engine() == pdb::Engine::SQLite;
        const QString nextMonth =
            sqlite ? QStringLiteral("(julianday(date(f.mes + 2415018.5, '+1 month')) - 2415018.5)")
                   : QStringLiteral("(f.mes + interval '1 month')");
        const QString monthStart =
            sqlite ? QStringLiteral(
                         "(julianday(date(min(m.data) + 2415018.5, 'start of month', "
                         "'+1 month')) - 2415018.5)")
                   : QStringLiteral("(date_trunc('month', min(m.data)) + interval '1 month')");
        qint64 off = 0;
        for (const auto& [table, key] : {std::pair("fechamento_estoque", "codigo_almoxarifado"),
                                         std::pair("fechamento_custo", "codigo_empresa")}) {
            const auto form = [&](const char* sql) {
                return count(QString::fromLatin1(sql)
                                 .replace(QLatin1String("{t}"), QLatin1String(table))
                                 .replace(QLatin1String("{k}"), QLatin1String(key))
                                 .replace(QLatin1String("{next}"), nextMonth)
                                 .replace(QLatin1String("{first}"), monthStart));
            };
            off += form(
                "select count(*) from norva_mat.{t} f where f.ultimo = 0 and not exists (select 1 "
                "from norva_mat.{t} g where g.{k} = f.{k} and g.codigo_material = "
                "f.codigo_material "
                "and g.mes = {next})");
            off += form(
                "select count(*) from (select {k}, codigo_material from norva_mat.{t} group by "
                "{k}, "
                "codigo_material having sum(ultimo) <> 1) x");
            off += form(
                "select count(*) from norva_mat.{t} f where f.ultimo = 1 and exists (select 1 "
                "from norva_mat.movimento_estoque m where m.{k} = f.{k} and m.codigo_material = "
                "f.codigo_material and m.data >= f.mes)");
            off += form(
                "select count(*) from (select m.{k}, m.codigo_material, {first} primeiro from "
                "norva_mat.movimento_estoque m group by m.{k}, m.codigo_material) x where not "
                "exists (select 1 from norva_mat.{t} f where f.{k} = x.{k} and f.codigo_material = "
                "x.codigo_material and f.mes = x.primeiro and not exists (select 1 from "
                "norva_mat.{t} g where g.{k} = f.{k} and g.codigo_material = f.codigo_material and "
                "g.mes < f.mes))");
        }
        return off;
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

    // Bytes of the two closing tables with their keys.
    qint64 closingBytes() {
        if (c().engine() == pdb::Engine::SQLite)
            return count(QStringLiteral(
                "select sum(pgsize) from dbstat('norva_mat') where name like '%fechamento%'"));
        return count(
            QStringLiteral("select pg_total_relation_size('norva_mat.fechamento_estoque') + "
                           "pg_total_relation_size('norva_mat.fechamento_custo')"));
    }

    qint64 material_ = 0;
};

TEST_P(StockClosingTest, FollowsTheLedgerAsBuiltAndAsMovementsAreWritten) {
    startFrom(testsupport::generatedDemoData(1, 7));
    ASSERT_GT(count(QStringLiteral("select count(*) from norva_mat.fechamento_estoque")), 1000);
    EXPECT_EQ(rowsOffTheLedger(), 0);
    EXPECT_EQ(rowsOutOfForm(), 0);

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
    EXPECT_EQ(rowsOutOfForm(), 0);
    EXPECT_EQ(rowsOffARebuild(), 0);
}

// A material that moves now and then: the months between its movements carry the balance, and
// its rows come and go at the ends of its range as movements are written, moved and removed,
// also the first and the last and one that empties a month in the middle.
TEST_P(StockClosingTest, CarriesTheBalanceThroughMonthsWithoutMovement) {
    startFrom(testsupport::generatedDemoData(1, 7));
    EXPECT_EQ(rowsOutOfForm(), 0);
    material_ = count(QStringLiteral("select max(codigo_material) + 1 from norva_mat.material"));
    const qint64 last =
        count(QStringLiteral("select max(sequencial_movimento) from norva_mat.movimento_estoque"));
    const auto on = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(10, 0));
    };
    const auto redate = [&](qint64 seq, const QDateTime& when) {
        c().execute(
            QStringLiteral("update norva_mat.movimento_estoque set data = :d where "
                           "sequencial_movimento = :s"),
            {{"d", pdb::ParamValue::fromDateTime(when)}, {"s", pdb::ParamValue::fromInteger(seq)}});
    };
    const auto remove = [&](qint64 seq) {
        c().execute(QStringLiteral("delete from norva_mat.movimento_estoque where "
                                   "sequencial_movimento = :s"),
                    {{"s", pdb::ParamValue::fromInteger(seq)}});
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a first movement", [&] { move(last + 1, on(2023, 3, 5), 4, 4, 2); }},
        {"a later one, months after", [&] { move(last + 2, on(2023, 9, 9), 2, 6, 3); }},
        {"one in a month between", [&] { move(last + 3, on(2023, 6, 1), 1, 5, 2.5); }},
        {"one before every other", [&] { move(last + 4, on(2022, 11, 30), 1, 1, 1); }},
        {"one after every other", [&] { move(last + 5, on(2024, 2, 2), -1, 5, 3); }},
        {"the middle one removed", [&] { remove(last + 3); }},
        {"the last removed", [&] { remove(last + 5); }},
        {"the first removed", [&] { remove(last + 4); }},
        {"the first moved past the next", [&] { redate(last + 1, on(2023, 12, 24)); }},
        {"the last moved back", [&] { redate(last + 1, on(2023, 1, 2)); }},
        {"every one removed", [&] {
             remove(last + 1);
             remove(last + 2);
         }}};
    for (const auto& [step, act] : steps) {
        act();
        EXPECT_EQ(rowsOffTheLedger(), 0) << step;
        EXPECT_EQ(rowsOutOfForm(), 0) << step;
        EXPECT_EQ(rowsOffARebuild(), 0) << step;
    }
}

// An ERP posting late: a movement for every record of a warehouse in every month of a year long
// past, then one moved to another month and one removed. The closing stays the ledger's, and
// its tables stay the size of a rebuild (rows set in place, not the history after each
// movement written anew).
TEST_P(StockClosingTest, StaysExactAndCompactUnderBackDatedPosting) {
    startFrom(testsupport::generatedDemoData(1, 7));
    const qint64 records = count(
        QStringLiteral("select count(*) from norva_mat.estoque where codigo_almoxarifado = 1"));
    ASSERT_GT(records, 20);
    const qint64 built = closingBytes();
    const qint64 last =
        count(QStringLiteral("select max(sequencial_movimento) from norva_mat.movimento_estoque"));
    for (int month = 1; month <= 12; ++month)
        c().execute(
            QStringLiteral(
                "insert into norva_mat.movimento_estoque (sequencial_movimento, codigo_empresa, "
                "codigo_almoxarifado, codigo_material, data, tipo_movimento, quantidade, peso, "
                "custo_unitario, saldo_quantidade, saldo_peso, custo_medio) "
                "select :s + es.codigo_material, 1, 1, es.codigo_material, :d, 'A', 1, 1, null, "
                ":m + es.codigo_material, :m + es.codigo_material, :m / 4 "
                "from norva_mat.estoque es where es.codigo_almoxarifado = 1"),
            {{"s", pdb::ParamValue::fromInteger(last + month * 1000000)},
             {"m", pdb::ParamValue::fromInteger(month)},
             {"d",
              pdb::ParamValue::fromDateTime(QDateTime(QDate(2023, month, 10), QTime(11, 0)))}});
    c().execute(
        QStringLiteral("update norva_mat.movimento_estoque set data = :d where "
                       "sequencial_movimento = :s"),
        {{"d", pdb::ParamValue::fromDateTime(QDateTime(QDate(2023, 8, 20), QTime(8, 0)))},
         {"s", pdb::ParamValue::fromInteger(last + 3000000 +
                                            count(QStringLiteral("select min(codigo_material) from "
                                                                 "norva_mat.estoque where "
                                                                 "codigo_almoxarifado = 1")))}});
    c().execute(
        QStringLiteral("delete from norva_mat.movimento_estoque where "
                       "sequencial_movimento = (select max(sequencial_movimento) from "
                       "norva_mat.movimento_estoque)"));
    EXPECT_EQ(rowsOffTheLedger(), 0);
    EXPECT_EQ(rowsOutOfForm(), 0);
    EXPECT_LT(closingBytes(), built * 3 / 2);
    EXPECT_EQ(rowsOffARebuild(), 0);
}

DRE_INSTANTIATE_ENGINES(StockClosingTest);

}  // namespace

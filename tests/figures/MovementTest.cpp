// The per-group movement figures: stock, purchases and net sales of the period, on small
// hand-made databases.
#include <QList>
#include <functional>

#include "platform/db/DbError.h"
#include "tests/figures/FiguresFixture.h"

namespace figurestest {
namespace {

// Each test starts from the world SetUp writes and adds only the rows its cases need.
class MovementTest : public FiguresTest {
protected:
    // A null figure, and a missing row after its recorded failure, both read as 0 here. Checks
    // that must tell null from 0 therefore call figure directly.
    double num(int group, const char* column) { return figure(group, column).toDouble(); }

    // Quantity, weight and value sold of a group.
    struct Sold {
        double quantity, weight, value;
    };
    // Reads the three sales columns of one group's row, so each column's lookup scans the query
    // again.
    Sold sold(int group) {
        return {num(group, "VENDA_QUANTIDADE"), num(group, "VENDA_PESO"),
                num(group, "VENDA_VALOR")};
    }
};

TEST_P(MovementTest, GroupTypeAndFamilyAndGroupFiltersChooseWholeGroups) {
    // Materials 101 and 102 share group 10 but differ in type, so group 10 is the group where a
    // type filter meets materials of both types.
    sale(101, "V", 1, 1, 100.0, day(10));  // group 10, type 'P'
    sale(102, "V", 1, 1, 10.0, day(10));   // group 10, type 'M'
    sale(201, "V", 1, 1, 1000.0, day(10));
    sale(301, "V", 1, 1, 7.0, day(10));
    sale(401, "V", 1, 1, 5.0, day(10));
    struct Case {
        const char* tipo;
        double familia, grupo;
        QList<int> groups;
    };
    // Each case lists the groups expected, in order. "P" keeps 10, 30 and 40, the groups holding a
    // "P" material; "M" keeps 10 and 20; family 2 leaves only 40; group 30 with type "M" leaves
    // nothing, because 301 is "P".
    const Case cases[] = {
        {"P", 0, 0, {kMixed, kProducts, kOther}},
        {"M", 0, 0, {kMixed, kMaterials}},
        {"T", 0, 0, {kMixed, kMaterials, kProducts, kOther}},
        {"T", 2, 0, {kOther}},
        {"T", 0, kProducts, {kProducts}},
        {"M", 0, kProducts, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.tipo << " familia " << k.familia << " grupo " << k.grupo);
        report::MovementParams p = january();
        p.tipo = QString::fromLatin1(k.tipo);
        p.codigoFamilia = k.familia;
        p.codigoGrupo = k.grupo;
        openMovement(p);
        EXPECT_EQ(groups(), k.groups);
        // A mixed group that passes counts with all its materials, whatever their type.
        if (k.groups.contains(kMixed)) {
            // 110 is 100 from material 101 plus 10 from material 102.
            EXPECT_DOUBLE_EQ(num(kMixed, "VENDA_VALOR"), 110.0);
        }
    }
}

TEST_P(MovementTest, CompanyZeroCountsEveryCompanyInEveryBranch) {
    // Warehouse 1 belongs to company 1 and warehouse 3 to company 2; both are passed to
    // openMovement so the warehouse list hides neither stock.
    stock(1, 301, day(5), 4, 4, 2.0);  // company 1
    stock(3, 301, day(5), 6, 6, 2.0);  // company 2
    purchase(301, 1, 10.0, day(6), 1, 1);
    purchase(301, 2, 20.0, day(6), 1, 2);
    sale(301, "V", 3, 3, 30.0, day(7), QStringLiteral("N"), 1);
    sale(301, "V", 5, 5, 50.0, day(7), QStringLiteral("N"), 2);
    struct Case {
        double company;
        double stockFinal, bought, sold;
    };
    // Company 0 sums both companies: stock 4 + 6 = 10, purchases 1 + 2 = 3, sales 3 + 5 = 8.
    // Companies 1 and 2 each see only their own rows.
    const Case cases[] = {{0, 10, 3, 8}, {1, 4, 1, 3}, {2, 6, 2, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.company);
        openMovement(january(k.company), {1, 3});
        EXPECT_DOUBLE_EQ(num(kProducts, "QUANTIDADE_ESTOQUE_FINAL"), k.stockFinal);
        EXPECT_DOUBLE_EQ(num(kProducts, "COMPRA_QUANTIDADE"), k.bought);
        EXPECT_DOUBLE_EQ(num(kProducts, "VENDA_QUANTIDADE"), k.sold);
    }
}

TEST_P(MovementTest, InListsLimitTheirOwnBranches) {
    stock(1, 301, day(5), 4, 4, 2.0);
    stock(2, 301, day(5), 6, 6, 2.0);
    // Both purchases belong to company 1 and differ only in category: 2 units in category 1 and 3
    // in category 2.
    purchase(301, 2, 20.0, day(6), 1);
    purchase(301, 3, 30.0, day(6), 2);
    sale(301, "V", 1, 1, 10.0, day(7));
    sale(101, "V", 1, 1, 10.0, day(7));
    struct Case {
        const char* what;
        QList<int> warehouses, categories, excludedGroups;
        double stockFinal, bought, sold;
    };
    // With no categories listed, both purchases count, 2 + 3 = 5; listing category 2 keeps only
    // its 3. Leaving out warehouse 2 drops its 6 of stock but not the trade, and warehouse 3 holds
    // none of 301, so its stock is 0.
    const Case cases[] = {
        {"every category when key 4 is empty", {1, 2}, {}, {}, 10, 5, 1},
        {"only the listed categories", {1, 2}, {2}, {}, 10, 3, 1},
        {"warehouses limit only the stock", {1}, {}, {}, 4, 5, 1},
        {"warehouse of no stock", {3}, {1, 2}, {}, 0, 5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both lists are rewritten on every case, so an earlier case's categories or exclusions
        // never carry over.
        report::writeInList(report::kPurchaseCategories, k.categories);
        report::writeInList(report::kExcludedGroups, k.excludedGroups);
        openMovement(january(), k.warehouses);
        EXPECT_DOUBLE_EQ(num(kProducts, "QUANTIDADE_ESTOQUE_FINAL"), k.stockFinal);
        EXPECT_DOUBLE_EQ(num(kProducts, "COMPRA_QUANTIDADE"), k.bought);
        EXPECT_DOUBLE_EQ(num(kProducts, "VENDA_QUANTIDADE"), k.sold);
    }
}

TEST_P(MovementTest, ExcludedGroupHasNoRowEvenWhenChosen) {
    sale(301, "V", 1, 1, 10.0, day(7));
    sale(101, "V", 1, 1, 10.0, day(7));
    // Excluding group 30 removes it even when codigoGrupo asks for exactly that group, giving an
    // empty result; without the group filter, only group 10 remains.
    report::writeInList(report::kExcludedGroups, {kProducts});
    report::MovementParams p = january();
    p.codigoGrupo = kProducts;
    openMovement(p);
    EXPECT_TRUE(data_->Qr_Relatorio.isEmpty());
    openMovement(january());
    EXPECT_EQ(groups(), QList<int>{kMixed});
}

TEST_P(MovementTest, DirectApplicationMaterialsAddNoStockButTheirTrade) {
    stock(1, 301, day(5), 4, 4, 2.0);
    purchase(301, 2, 20.0, day(6));
    sale(301, "V", 1, 1, 10.0, day(7));
    // Each case sets material 301's aplicacao_direta and reopens the query. 0 keeps the stock of
    // 4, while both 1 and a null flag give 0; the purchase of 2 and the sale of 1 count in all
    // three cases.
    const std::pair<QVariant, double> cases[] = {{0, 4}, {1, 0}, {QVariant(), 0}};
    for (const auto& [flag, stockFinal] : cases) {
        SCOPED_TRACE(flag.toString().toStdString());
        // The flag goes in as a bound parameter; the null case binds a null ParamValue instead of
        // an integer.
        c().execute(QStringLiteral("update norva_mat.material set aplicacao_direta = :f "
                                   "where codigo_material = 301"),
                    {{"f", flag.isNull() ? pdb::ParamValue::null()
                                         : pdb::ParamValue::fromInteger(flag.toInt())}});
        openMovement();
        EXPECT_DOUBLE_EQ(num(kProducts, "QUANTIDADE_ESTOQUE_FINAL"), stockFinal);
        EXPECT_DOUBLE_EQ(num(kProducts, "COMPRA_QUANTIDADE"), 2);
        EXPECT_DOUBLE_EQ(num(kProducts, "VENDA_QUANTIDADE"), 1);
    }
}

TEST_P(MovementTest, GroupsWithOnlyStockOrOnlyPurchasesAreListed) {
    // Material 101's only ledger row is in December, so group 10 has a balance of 5 but no
    // purchases or sales in January.
    stock(1, 101, december(20), 5, 2.5, 4.0);  // group 10: stock only
    purchase(201, 3, 30.0, day(6));            // group 20: purchases only
    stock(1, 301, day(15), 7, 7, 1.0);         // group 30: first moved inside the period
    openMovement();
    EXPECT_EQ(groups(), (QList<int>{kMixed, kMaterials, kProducts}));
    EXPECT_DOUBLE_EQ(num(kMixed, "QUANTIDADE_ESTOQUE_FINAL"), 5);
    EXPECT_DOUBLE_EQ(num(kMixed, "VALOR_ESTOQUE_FINAL"), 10);  // cost 4 × weight 2.5
    EXPECT_DOUBLE_EQ(num(kMixed, "COMPRA_VALOR"), 0);
    EXPECT_DOUBLE_EQ(num(kMixed, "VENDA_VALOR"), 0);
    EXPECT_DOUBLE_EQ(num(kMaterials, "QUANTIDADE_ESTOQUE_INICIAL"), 0);
    EXPECT_DOUBLE_EQ(num(kMaterials, "VALOR_ESTOQUE_FINAL"), 0);
    EXPECT_DOUBLE_EQ(num(kMaterials, "COMPRA_VALOR"), 30);
    // No balance row before the period: the initial quantity is null, not 0.
    EXPECT_TRUE(figure(kProducts, "QUANTIDADE_ESTOQUE_INICIAL").isNull());
    EXPECT_DOUBLE_EQ(num(kProducts, "PESO_ESTOQUE_INICIAL"), 0);
    EXPECT_DOUBLE_EQ(num(kProducts, "QUANTIDADE_ESTOQUE_FINAL"), 7);
}

TEST_P(MovementTest, SalesCountBilledRowsLessReturnsAndBonusShipments) {
    using Rows = std::function<void()>;
    struct Case {
        const char* what;
        Rows rows;
        bool listed;
        Sold expected;
    };
    // Cancelled, returned and null-situation notes leave group 30 with no row at all. A complement
    // category (2) row with zero quantity and weight counts as 1 of each, and with a quantity of 2
    // it keeps that 2 while its zero weight still becomes 1.
    const Case cases[] = {
        {"billed", [&] { sale(301, "V", 2, 3, 100.0, day(7)); }, true, {2, 3, 100}},
        {"billed 'R'", [&] { sale(301, "R", 2, 3, 100.0, day(7)); }, true, {2, 3, 100}},
        {"cancelled", [&] { sale(301, "V", 2, 3, 100.0, day(7), QStringLiteral("C")); }, false, {}},
        {"returned note",
         [&] { sale(301, "V", 2, 3, 100.0, day(7), QStringLiteral("R")); },
         false,
         {}},
        {"null situation", [&] { sale(301, "V", 2, 3, 100.0, day(7), QVariant()); }, false, {}},
        {"complement with zero quantity and weight",
         [&] { sale(301, "V", 0, 0, 50.0, day(7), QStringLiteral("N"), 1, 2); },
         true,
         {1, 1, 50}},
        {"complement with a quantity",
         [&] { sale(301, "V", 2, 0, 50.0, day(7), QStringLiteral("N"), 1, 2); },
         true,
         {2, 1, 50}},
        {"zero quantity of an ordinary category",
         [&] { sale(301, "V", 0, 0, 50.0, day(7), QStringLiteral("N"), 1, 1); },
         true,
         {0, 0, 50}},
        {"return deducts its returned quantity and whole value",
         [&] {
             sale(301, "V", 10, 10, 100.0, day(7));
             // The return deducts its returned 2 and 1 and its whole value of 20 from the sale's
             // 10, 10 and 100, giving 8, 9 and 80. Its own zero quantity and its situation "C" do
             // not keep it out.
             sale(301, "D", 0, 0, 20.0, day(8), QStringLiteral("C"), 1, QVariant(), 2, 1);
         },
         true,
         {8, 9, 80}},
        {"return of nothing is ignored",
         [&] {
             sale(301, "V", 10, 10, 100.0, day(7));
             // With returned quantity and weight both 0, this return changes nothing, although its
             // own quantity is 5 and its value 20.
             sale(301, "D", 5, 5, 20.0, day(8), QStringLiteral("N"), 1, QVariant(), 0, 0);
         },
         true,
         {10, 10, 100}},
        {"bonus shipment alone gives negative sales",
         [&] { sale(301, "B", 3, 3, 30.0, day(7), QVariant()); },
         true,
         {-3, -3, -30}},
        {"deductions are rounded to 3 decimals",
         [&] {
             sale(301, "V", 10, 10, 100.0, day(7));
             // The bonus row's 10.0004 deducts as 10 after rounding to 3 decimals, so the value is
             // 100 - 10 = 90 to within 1e-9.
             sale(301, "B", 1, 1, 10.0004, day(7));
         },
         true,
         {9, 9, 90}},
        {"billed row without item value",
         [&] { sale(301, "V", 1, 1, QVariant(), day(7)); },
         true,
         {1, 1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clearing every billing row first keeps each case's rows apart; all other rows stay as
        // SetUp wrote them.
        c().execute(QStringLiteral("delete from norva_ven.item_faturamento"));
        k.rows();
        openMovement();
        // ASSERT ends the test at the first case whose listing is wrong, since the figures of a
        // missing row would only add failures.
        ASSERT_EQ(hasGroup(kProducts), k.listed);
        if (!k.listed) continue;
        const Sold s = sold(kProducts);
        EXPECT_DOUBLE_EQ(s.quantity, k.expected.quantity);
        EXPECT_DOUBLE_EQ(s.weight, k.expected.weight);
        EXPECT_NEAR(s.value, k.expected.value, 1e-9);
    }
}

// The sales read every counted row's product code as a number, as the ERP's server does: a code
// that is not one fails the statement rather than being summed or skipped. A row the period
// leaves out is never read.
TEST_P(MovementTest, ProductCodeThatIsNotANumberFailsTheStatement) {
    sale(301, "V", 2, 3, 100.0, day(7));
    // The February row lies outside the period. The first update changes only this row's code,
    // matching it by its quantity of 1, and opening the query still succeeds.
    sale(301, "V", 1, 1, 10.0, day(10, 2));
    c().execute(
        QStringLiteral("update norva_ven.item_faturamento set codigo_produto = 'A301' where "
                       "quantidade_unitaria = 1"));
    EXPECT_NO_THROW(openMovement());
    // Now the January row, which the period counts, also has the non-numeric code, so opening
    // throws pdb::DbError.
    c().execute(QStringLiteral("update norva_ven.item_faturamento set codigo_produto = 'A301'"));
    EXPECT_THROW(openMovement(), pdb::DbError);
}

TEST_P(MovementTest, PeriodRunsFromMidnightToTheLastSecondAndStockIsTakenTheDayBefore) {
    const QDateTime lastSecond = day(31, 1, 23, 59, 59);
    sale(301, "V", 1, 1, 1.0, day(1));                   // first instant: in
    sale(301, "V", 2, 2, 2.0, lastSecond);               // last second: in
    sale(301, "V", 4, 4, 4.0, day(1, 2));                // next month: out
    sale(301, "V", 8, 8, 8.0, lastSecond.addDays(-31));  // the day before: out
    purchase(301, 1, 1.0, lastSecond);
    purchase(301, 2, 2.0, day(1, 2));
    // lastSecond minus 31 days is 23:59:59 on 31 December, the last moment before the period
    // starts.
    stock(1, 101, lastSecond.addDays(-31), 3, 3, 1.0);  // 31 December: initial and final
    stock(1, 101, day(1, 1, 8), 5, 5, 1.0);             // 1 January: final only
    stock(1, 101, lastSecond, 6, 6, 1.0);               // last second: final
    stock(1, 101, day(1, 2), 9, 9, 1.0);                // February: neither
    openMovement();
    // Sales are 1 + 2 = 3, from the first instant and the last second. The only purchase inside
    // the period is the 1 at the last second.
    EXPECT_DOUBLE_EQ(num(kProducts, "VENDA_QUANTIDADE"), 3);
    EXPECT_DOUBLE_EQ(num(kProducts, "COMPRA_QUANTIDADE"), 1);
    EXPECT_DOUBLE_EQ(num(kMixed, "QUANTIDADE_ESTOQUE_INICIAL"), 3);
    // The initial weight and value are the balance at the end of that day.
    EXPECT_DOUBLE_EQ(num(kMixed, "PESO_ESTOQUE_INICIAL"), 3);
    EXPECT_DOUBLE_EQ(num(kMixed, "VALOR_ESTOQUE_INICIAL"), 3);
    // The final balance is the 6 of the last-second row, not the 9 in February.
    EXPECT_DOUBLE_EQ(num(kMixed, "QUANTIDADE_ESTOQUE_FINAL"), 6);
    EXPECT_DOUBLE_EQ(num(kMixed, "PESO_ESTOQUE_FINAL"), 6);
}

TEST_P(MovementTest, TotalsAreTheSameOnEveryRowAndGiveTheGrossProfit) {
    // Stock value is cost times weight: 2 × 10 = 20 at the start and 2.5 × 4 = 10 at the end.
    stock(1, 101, december(20), 10, 10, 2.0);  // initial 20
    stock(1, 101, day(20), 4, 4, 2.5);         // final 10
    purchase(101, 5, 15.0, day(10));
    sale(101, "V", 11, 11, 60.0, day(21));
    purchase(301, 1, 7.0, day(10));
    sale(301, "V", 1, 1, 9.0, day(21));
    openMovement();
    ASSERT_EQ(groups(), (QList<int>{kMixed, kProducts}));
    EXPECT_DOUBLE_EQ(num(kMixed, "VALOR_ESTOQUE_INICIAL"), 20);
    EXPECT_DOUBLE_EQ(num(kMixed, "VALOR_ESTOQUE_FINAL"), 10);
    // Group 10 costs 20 + 15 - 10 = 25 and sells 60; group 30 costs 7 and sells 9.
    for (int group : {kMixed, kProducts}) {
        // 69 is the sales of both groups, 60 + 9, and 32 is their costs, 25 + 7. Gross profit is
        // 69 - 32 = 37, the same on each group's row.
        EXPECT_DOUBLE_EQ(num(group, "VALOR_TOTAL_VENDA"), 69);
        EXPECT_DOUBLE_EQ(num(group, "SALDO"), 32);
        EXPECT_DOUBLE_EQ(num(group, "LUCRO_BRUTO"), 37);
    }
}

// A material with several product rows counts once.
TEST_P(MovementTest, MaterialWithSeveralProductsCountsOnce) {
    // A second product for material 301 must not double anything: stock is 4 at cost 2, giving 8,
    // and profit is sales of 10 less purchases of 20 net of the final stock of 8.
    insert("norva_ven.produto", {{"codigo_produto", QStringLiteral("9301")},
                                 {"codigo_material", 301},
                                 {"descricao", QStringLiteral("Outro produto")}});
    stock(1, 301, day(5), 4, 4, 2.0);
    purchase(301, 2, 20.0, day(6));
    sale(301, "V", 1, 1, 10.0, day(7));
    openMovement();
    EXPECT_DOUBLE_EQ(num(kProducts, "QUANTIDADE_ESTOQUE_FINAL"), 4);
    EXPECT_DOUBLE_EQ(num(kProducts, "VALOR_ESTOQUE_FINAL"), 8);
    EXPECT_DOUBLE_EQ(num(kProducts, "COMPRA_VALOR"), 20);
    EXPECT_DOUBLE_EQ(num(kProducts, "VENDA_VALOR"), 10);
    EXPECT_DOUBLE_EQ(num(kProducts, "LUCRO_BRUTO"), 10 - (20 - 8));
}

TEST_P(MovementTest, PurchaseWeightIsTheQuantityInTheStockUnit) {
    purchase(101, 2, 20.0, day(6));
    // The item moves to unit CX, whose factor for material 101 is 12, and gets tax, freight,
    // expense and discount amounts.
    c().execute(
        QStringLiteral("update norva_mat.item_entrada set unidade_entrada = 'CX', "
                       "valor_ipi = 1, valor_icms_st = 2, valor_frete = 3, "
                       "despesas_acessorias = 4, valor_desconto_item = 5, desconto_nota = 6"));
    openMovement();
    EXPECT_DOUBLE_EQ(num(kMixed, "COMPRA_QUANTIDADE"), 2);
    // 2 boxes × 12 = 24 units becomes the weight, while the quantity stays 2.
    EXPECT_DOUBLE_EQ(num(kMixed, "COMPRA_PESO"), 24);
    // Adds IPI, ICMS ST, freight and accessory expenses, then subtracts the item and note
    // discounts: 20 + 10 - 11 = 19.
    EXPECT_DOUBLE_EQ(num(kMixed, "COMPRA_VALOR"), 20 + 1 + 2 + 3 + 4 - 5 - 6);
}

// The TEST_P cases of this suite run only once the suite is instantiated here.
DRE_INSTANTIATE_ENGINES(MovementTest);

}  // namespace
}  // namespace figurestest

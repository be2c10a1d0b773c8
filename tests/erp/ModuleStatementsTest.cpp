// Every statement the module runs finds its tables, columns and routines in the ERP database,
// on both engines, over the demo data.
#include "platform/db/DbError.h"
#include "tests/erp/ModuleStatements.h"
#include "tests/support/ErpTest.h"

namespace {

// Each test starts on demo data generated with (1, 11), with the schema installed by ErpTest.
class ModuleStatementsTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        testsupport::ErpTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Lists every active warehouse of company 1 under IN-list key 1, so statements that filter
        // through clausula_in key 1 find warehouses instead of an empty list.
        run("insert into norva.clausula_in (chave, numero) select 1, codigo_almoxarifado from "
            "norva_mat.almoxarifado where ativo = 1 and codigo_empresa = 1");
    }
    testsupport::DatabaseTemplate contents() const override {
        return testsupport::generatedDemoData(1, 11);
    }
    // A DbError becomes a non-fatal failure naming the statement, with its message and SQL, and an
    // empty result is returned so a loop goes on to the next statement.
    pdb::ResultSet runChecked(const ModuleStatement& s, const pdb::ParamMap& params) {
        try {
            return run(s.sql, params);
        } catch (const pdb::DbError& e) {
            ADD_FAILURE() << s.name << ": " << e.message().toStdString() << "\n"
                          << e.statement().toStdString();
            return {};
        }
    }
};

TEST_P(ModuleStatementsTest, MovementQueryGivesGroupsWithConsistentTotals) {
    const auto r = runChecked({"Qr_Relatorio", movementQuery()},
                              modulePlausibleParams(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    // More than one group row is needed, so the totals are summed over several rows.
    ASSERT_GT(r.rows.size(), 1u);
    ASSERT_EQ(r.columns.size(), 17u);
    double sales = 0, cost = 0;
    for (const auto& row : r.rows) {
        sales += row[10].toDouble();
        // Per row, sales is column 10 and cost is columns 4 + 7 - 13. Example: rows with sales 300
        // and 200 give 500, which the first row's column 14 must repeat, with column 16 equal to
        // sales minus cost.
        cost += row[4].toDouble() + row[7].toDouble() - row[13].toDouble();
    }
    const auto& first = r.rows.front();
    EXPECT_NEAR(first[14].toDouble(), sales, 0.01);
    EXPECT_NEAR(first[15].toDouble(), cost, 0.01);
    EXPECT_NEAR(first[16].toDouble(), sales - cost, 0.01);
    EXPECT_GT(first[14].toDouble(), 0);  // the demo data sells in 2025
}

TEST_P(ModuleStatementsTest, FigureStatementsRun) {
    const auto params = modulePlausibleParams(QDate(2025, 1, 1), QDate(2025, 12, 31));
    const std::vector<ModuleStatement> figures = figureStatements();
    for (const ModuleStatement& s : figures) {
        const auto r = runChecked(s, params);
        EXPECT_FALSE(r.rows.empty()) << s.name;
    }
    // The last figure runs again so its single row can be checked on its own.
    const auto net = runChecked(figures.back(), params);
    ASSERT_EQ(net.rows.size(), 1u);
    EXPECT_NEAR(net.rows[0][4].toDouble(), 12.5, 1e-9);  // (1000 - 500) / 4000
}

TEST_P(ModuleStatementsTest, WindowErrorAndSharedRoutineStatementsRun) {
    const auto params = modulePlausibleParams(QDate(2025, 1, 1), QDate(2025, 12, 31));
    for (const ModuleStatement& s : windowStatements()) runChecked(s, params);
    runSharedRoutines(c());
    // The two values added under key 9 must both be present as separate rows.
    EXPECT_EQ(value("select count(*) from norva.clausula_in where chave = 9").toInt(), 2);
}

TEST_P(ModuleStatementsTest, StatementsRunUnderTheApplicationRole) {
    // Runs every statement again with the application role's privileges, so a missing grant shows
    // as a failure of the statement that needs it.
    run("SET ROLE NORVA_USER IDENTIFIED BY \"papel\"");
    const auto params = modulePlausibleParams(QDate(2025, 6, 1), QDate(2025, 6, 30));
    runChecked({"Qr_Relatorio", movementQuery()}, params);
    for (const ModuleStatement& s : figureStatements()) runChecked(s, params);
    for (const ModuleStatement& s : windowStatements()) runChecked(s, params);
    runSharedRoutines(c());
}

DRE_INSTANTIATE_ENGINES(ModuleStatementsTest);

}  // namespace

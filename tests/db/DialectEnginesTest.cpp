// The rewritten statements run on both engines: pick-list searches over a derived table without
// an alias, DELETE without FROM and SET ROLE, with the values the user types bound as text.

#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/OracleCompat.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

// Runs rewritten Oracle statements on each engine against a small table. SetUp gives every test a
// fresh database with the Oracle compatibility layer installed and a three-row table. The
// pick-list test binds every typed value as text and expects codes to compare as numbers, DELETE
// without FROM must remove exactly the matching row, and SET ROLE with a password must not throw.
class DialectEnginesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<TestDatabase>(engine());
        installOracleCompat(conn());
        // Codes are whole numbers: INTEGER on SQLite, numeric on PostgreSQL (as the ERP's).
        const QString code = engine() == Engine::SQLite ? "integer" : "numeric";
        conn().execute("create table lista (codigo " + code + ", descricao varchar(40))");
        // The codes 1, 12 and 3 sort differently as text and as numbers, so a comparison made on
        // the wrong type shows up in the results.
        conn().execute("insert into lista values (1, 'caneta'), (12, 'café'), (3, 'lápis')");
    }
    Connection& conn() { return db->connection(); }
    std::unique_ptr<TestDatabase> db;
};

TEST_P(DialectEnginesTest, PickListSearchesCompareCodesAsTheColumnWants) {
    const struct {
        const char* where;
        const char* value;
        std::vector<int> codes;
    } cases[] = {
        {"Upper(\"Código\") LIKE :valor", "1%", {1, 12}},
        {"Lower(\"Código\") LIKE :valor", "%2", {12}},
        {"\"Código\" LIKE :valor", "1%", {1, 12}},
        {"\"Código\" = :valor", "12", {12}},
        {"\"Código\" >= :valor", "5", {12}},  // as numbers: the text '12' < '5'
        {"Upper(\"Descrição\") LIKE :valor", "CA%", {1, 12}},
        {"\"Descrição\" <> :valor", "café", {1, 3}},
    };
    // Each WHERE is placed into an unaliased derived table whose columns carry accented quoted
    // aliases, so the statement also needs the derived-table rewrite and quoted-name handling on
    // each engine.
    for (const auto& c : cases) {
        const QString sql =
            QStringLiteral(
                "SELECT * FROM (\nselect codigo \"Código\", descricao \"Descrição\" "
                "from lista\n)\n/* Clausula WHERE */\nWHERE %1\n"
                "/* Clausula ORDER BY */\nORDER BY \"Código\"")
                .arg(QString::fromUtf8(c.where));
        std::vector<int> codes;
        // A DbError becomes a recorded failure naming the clause, so the remaining cases still
        // run; codes then stays empty and the EXPECT_EQ below fails as well.
        try {
            const ResultSet r =
                conn().execute(sql, {{"valor", ParamValue::fromText(QString::fromUtf8(c.value))}});
            for (const auto& row : r.rows) codes.push_back(row.at(0).toInt());
        } catch (const DbError& e) {
            ADD_FAILURE() << c.where << ": " << e.message().toStdString();
        }
        EXPECT_EQ(codes, c.codes) << c.where;
    }
}

TEST_P(DialectEnginesTest, DeleteWithoutFromDeletesTheMatchingRows) {
    // The statement writes :Chave while the binding is named "chave"; deleting code 12 must leave
    // 2 of the 3 rows.
    const ResultSet r = conn().execute("DELETE LISTA WHERE CODIGO = :Chave",
                                       {{"chave", ParamValue::fromInteger(12)}});
    EXPECT_EQ(r.rowsAffected, 1);
    EXPECT_EQ(conn().execute("select count(*) from lista").rows.at(0).at(0).toInt(), 2);
}

TEST_P(DialectEnginesTest, SetRoleWithAPasswordRuns) {
    // The DO block creates the role only if it is absent, because PostgreSQL's SET ROLE fails for
    // an unknown role. On SQLite the adapter turns SET ROLE into no statements at all (see the
    // SetRole cases).
    if (engine() == Engine::PostgreSQL)
        conn().execute(
            "do $$ begin if not exists (select from pg_roles where rolname = 'norva_user') then "
            "create role norva_user; end if; end $$");
    EXPECT_NO_THROW(conn().execute("SET ROLE NORVA_USER IDENTIFIED BY segredo"));
}

// TEST_P tests run only once a parameter instantiation exists.
DRE_INSTANTIATE_ENGINES(DialectEnginesTest);

}  // namespace

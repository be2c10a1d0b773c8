// A test's database is a copy of its template: it holds what the template's build wrote, and
// what a case writes reaches neither the template nor any other copy.
#include "erp/Schema.h"
#include "erp/SqliteRoutines.h"
#include "tests/support/ErpTest.h"

namespace {

qint64 companies(pdb::Connection& c) {
    return c.execute(QStringLiteral("select count(*) from norva_fis.empresa"))
        .rows.at(0)
        .at(0)
        .toLongLong();
}

// The build registers the SQLite routines before connecting to its target, installs the schema and
// adds companies 1 and 2, so a copy starts with 2 companies.
const testsupport::DatabaseTemplate kTwoCompanies{
    QStringLiteral("test_two_companies"), [](const QString& target) {
        erp::registerSqliteRoutines();
        const auto c = pdb::Connection::create(target);
        erp::installSchema(*c);
        for (const char* company : {"(1, 'Alfa')", "(2, 'Beta')"})
            c->execute(QStringLiteral("insert into norva_fis.empresa (codigo_empresa, "
                                      "razao_social) values ") +
                       QLatin1String(company));
    }};

class DatabaseTemplatesTest : public testsupport::ErpTest {
protected:
    // Makes c() a copy of kTwoCompanies instead of the fixture's default contents.
    testsupport::DatabaseTemplate contents() const override { return kTwoCompanies; }
};

// Trace: c() starts at 2 and drops to 0. A new copy still has 2 and gains Gama to reach 3, yet c()
// stays at 0 and a third copy has 2. A database made without a template has no companies.
TEST_P(DatabaseTemplatesTest, EachCaseWorksOnItsOwnCopyOfWhatTheBuildWrote) {
    EXPECT_EQ(companies(c()), 2);
    run(QStringLiteral("delete from norva_fis.empresa"));
    const auto other = testsupport::erpDatabase(engine(), kTwoCompanies);
    EXPECT_EQ(companies(other->connection()), 2);
    other->connection().execute(QStringLiteral(
        "insert into norva_fis.empresa (codigo_empresa, razao_social) values (3, 'Gama')"));
    EXPECT_EQ(companies(c()), 0);
    EXPECT_EQ(companies(testsupport::erpDatabase(engine(), kTwoCompanies)->connection()), 2);
    EXPECT_EQ(companies(testsupport::erpDatabase(engine())->connection()), 0);
}

DRE_INSTANTIATE_ENGINES(DatabaseTemplatesTest);

}  // namespace

// A report over data layer queries, on both engines: rows, types and masks as printed, and the
// query left to its owner (never opened by the report).
#include <gtest/gtest.h>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/reports/QuerySource.h"
#include "tests/support/TestDatabase.h"

using namespace rpt;
using namespace rpt::test;

namespace {

// Runs once per engine through the EngineTest parameter, creating the table and three rows before
// each test.
class QuerySourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base skips or fails when the engine is unavailable; nothing else should be built
        // then.
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<testsupport::TestDatabase>(engine());
        database = std::make_unique<pdb::Database>(QStringLiteral("Data_Base"));
        // database is reset before db in TearDown because it adopts db's connection.
        database->adopt(&db->connection());
        // The tables live in one of the ERP's schemas, which both engines provide.
        const bool sqlite = engine() == pdb::Engine::SQLite;
        // Each engine gets its own DDL, and the value column type differs between the two
        // branches.
        db->connection().executeNative(
            sqlite
                ? QStringLiteral("create table norva.t (n integer, nome varchar(20), valor real)")
                : QStringLiteral("create schema norva; create table norva.t (n integer, "
                                 "nome varchar(20), valor numeric)"),
            {});
        // The accented name checks text encoding, -0.125 checks half-away rounding to -0,13, and
        // the null name must print nothing.
        db->connection().executeNative(
            QStringLiteral("insert into norva.t values (1, 'Ação', 1234.5), (2, 'B', -0.125), "
                           "(3, null, 0)"),
            {});
    }
    // The order matters: database is released before the connection it adopted.
    void TearDown() override {
        database.reset();
        db.reset();
    }
    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<pdb::Database> database;
};

TEST_P(QuerySourceTest, PrintsTheRowsOfAnOpenQueryWithTheirMasks) {
    // The layout names fields "N" and "VALOR" while the query returns lowercase columns, so lookup
    // is expected to ignore case. The summary's N prints the last row's value, 3.
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "detail": {"height": 5, "items": [
      {"type": "dbText", "pipeline": "principal", "field": "N", "left": 0, "top": 0, "width": 5, "height": 4},
      {"type": "dbText", "pipeline": "principal", "field": "nome", "left": 5, "top": 0, "width": 20, "height": 4},
      {"type": "dbText", "pipeline": "principal", "field": "VALOR", "mask": "##,#0.00", "align": "right",
       "left": 25, "top": 0, "width": 25, "height": 4}]},
  "summary": {"height": 5, "items": [
      {"type": "label", "text": "total", "left": 0, "top": 0, "width": 10, "height": 4},
      {"type": "sum", "pipeline": "principal", "field": "VALOR", "mask": "##,#0.00",
       "left": 25, "top": 0, "width": 25, "height": 4},
      {"type": "dbText", "pipeline": "principal", "field": "N", "left": 55, "top": 0, "width": 5, "height": 4}]})")));
    // The query is never opened before the first print.
    pdb::Query query;
    query.setSql(QStringLiteral("select n, nome, valor from norva.t order by n"));
    QuerySource source(query);
    report->setDataSource(QStringLiteral("principal"), &source);

    // Not opened by its owner: the report has no rows and leaves the query closed.
    EXPECT_FALSE(printToPdf(*report).all().contains(QStringLiteral("Ação")));
    EXPECT_FALSE(query.active());

    query.open();
    const QString text = printToPdf(*report).all().simplified();
    // The total is 1234.5 − 0.125 + 0 = 1234.375, which rounds to 1.234,38.
    EXPECT_TRUE(text.contains(QStringLiteral("1 Ação 1.234,50 2 B -0,13 3 0,00 total 1.234,38 3")))
        << text.toStdString();
    // Printing also leaves an open query open.
    EXPECT_TRUE(query.active());
}

DRE_INSTANTIATE_ENGINES(QuerySourceTest);

}  // namespace

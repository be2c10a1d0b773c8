#pragma once
// ERP databases for tests, on either engine: each case works on its own copy of a template
// (tests/support/DatabaseTemplates.h) holding the ERP's schema, or the schema and demo books.

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "tests/support/DatabaseTemplates.h"
#include "tests/support/TestDatabase.h"

namespace testsupport {

// The ERP's schema and nothing in it.
DatabaseTemplate erpSchema();
// The demo books as `dre demo-db --scale scale` makes them (erp::createDemoDatabase).
DatabaseTemplate demoBooks(int scale, quint64 seed);
// The schema filled by the demo data generator alone (erp::generateDemoData).
DatabaseTemplate generatedDemoData(int scale, quint64 seed);

// A fresh copy of a template on engine, with the ERP's SQLite routines registered first.
std::unique_ptr<TestDatabase> erpDatabase(pdb::Engine engine,
                                          const DatabaseTemplate& from = erpSchema());

// Columns of a row to insert, by name.
using Columns = std::initializer_list<std::pair<const char*, QVariant>>;

// Base of the tests of an ERP database, once per engine: each case starts on its own copy of
// contents() (the bare schema unless a suite says otherwise).
class ErpTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual DatabaseTemplate contents() const { return erpSchema(); }
    // Continues the case on a fresh copy of another template instead.
    void startFrom(const DatabaseTemplate& t);

    pdb::Connection& c() { return db->connection(); }
    // Runs a statement of the module's dialect.
    pdb::ResultSet run(const QString& sql, const pdb::ParamMap& params = {}) {
        return c().execute(sql, params);
    }
    // The first column of the first row; null when there is no row.
    QVariant value(const QString& sql, const pdb::ParamMap& params = {});
    // value() as a number; -1 when there is no row.
    double scalar(const QString& sql);
    void insert(const char* table, Columns columns);

    std::unique_ptr<TestDatabase> db;
};

}  // namespace testsupport

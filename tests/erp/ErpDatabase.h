#pragma once
// A fresh ERP database with the schema installed, on one engine, for the tests of erp/.

#include <memory>

#include "erp/Schema.h"
#include "erp/SqliteRoutines.h"
#include "tests/support/TestDatabase.h"

class ErpTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        erp::registerSqliteRoutines();
        db_ = std::make_unique<testsupport::TestDatabase>(engine());
        erp::installSchema(db_->connection());
    }

    pdb::Connection& c() { return db_->connection(); }
    // Runs a statement of the module's dialect.
    pdb::ResultSet run(const QString& sql, const pdb::ParamMap& params = {}) {
        return c().execute(sql, params);
    }
    QVariant value(const QString& sql, const pdb::ParamMap& params = {}) {
        const auto r = run(sql, params);
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }

    std::unique_ptr<testsupport::TestDatabase> db_;
};

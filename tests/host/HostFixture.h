#pragma once
// A fresh ERP database on one engine with the module's data module adopted onto it, as after
// the host's DBSync.

#include <memory>

#include "erp/Schema.h"
#include "erp/SqliteRoutines.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

class HostTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        erp::registerSqliteRoutines();
        db = std::make_unique<testsupport::TestDatabase>(engine());
        erp::installSchema(db->connection());
        module = std::make_unique<TDataModule_Library>();
        module->Database1.adopt(&db->connection());
    }
    void TearDown() override {
        module.reset();
        db.reset();
    }
    // Runs a statement of the module's dialect on the test database.
    void exec(const QString& sql, const pdb::ParamMap& params = {}) {
        db->connection().execute(sql, params);
    }
    double scalar(const QString& sql) {
        const auto r = db->connection().execute(sql);
        return r.rows.empty() ? -1 : r.rows[0][0].toDouble();
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<TDataModule_Library> module;
};

#pragma once
// A fresh ERP database on one engine with the module's data module adopted onto it, as after
// the host's DBSync.

#include <memory>

#include "host/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "tests/support/ErpTest.h"

class HostTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ErpTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        module = std::make_unique<TDataModule_Library>();
        module->Database1.adopt(&c());
    }
    void TearDown() override {
        module.reset();
        ErpTest::TearDown();
    }
    // Runs a statement of the module's dialect on the test database.
    void exec(const QString& sql, const pdb::ParamMap& params = {}) { run(sql, params); }

    std::unique_ptr<TDataModule_Library> module;
};

#pragma once
// A test database named Data_Base holding a small table norva.itens (codigo, nome) on the engine of
// the test, for windows and grids over queries.

#include <memory>

#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

class ItemsDatabaseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        db_ = std::make_unique<testsupport::TestDatabase>(engine());
        database_ = std::make_unique<pdb::Database>(QStringLiteral("Data_Base"));
        database_->adopt(&db_->connection());
        if (engine() == pdb::Engine::PostgreSQL) exec("create schema norva");
        exec("create table norva.itens (codigo integer, nome varchar(40))");
        exec("insert into norva.itens values (2, 'Banana')");
        exec("insert into norva.itens values (3, 'Abacaxi')");
        exec("insert into norva.itens values (1, 'Caju')");
    }
    void TearDown() override {
        database_.reset();
        db_.reset();
    }
    void exec(const char* sql) { db_->connection().executeNative(QString::fromUtf8(sql), {}); }

private:
    std::unique_ptr<testsupport::TestDatabase> db_;
    std::unique_ptr<pdb::Database> database_;
};

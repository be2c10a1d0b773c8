#pragma once
// Fresh, empty databases for tests, on either engine, removed again when the test ends.
// PostgreSQL needs DRE_TEST_PG (a server URI where tests may CREATE DATABASE); without it the
// PostgreSQL cases skip, except under CI=true where they fail: CI must test both engines.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace testsupport {

struct DatabaseTemplate;

class TestDatabase {
public:
    // Creates an empty database and opens a connection to it.
    explicit TestDatabase(pdb::Engine engine);
    // Creates a copy of a template (tests/support/DatabaseTemplates.h), building the template
    // first if this is its first use, and opens a connection to the copy.
    TestDatabase(pdb::Engine engine, const DatabaseTemplate& from);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    pdb::Engine engine() const { return engine_; }
    // What Connection::open takes to reach this database again (a second session).
    const QString& target() const { return target_; }
    pdb::Connection& connection() { return *connection_; }
    // Opens one more session on the same database.
    std::unique_ptr<pdb::Connection> openAnother() const;

    // Whether the engine can be tested here; PostgreSQL without DRE_TEST_PG is not.
    static bool available(pdb::Engine engine);

private:
    // Chooses the new database's name and target.
    void name();

    pdb::Engine engine_;
    QString target_;
    QString name_;  // PostgreSQL database name or SQLite folder
    std::unique_ptr<pdb::Connection> connection_;
};

// Where tests keep SQLite databases: in memory (/dev/shm) where the machine has it, since every
// commit of a test otherwise waits for the disk; else the temporary folder.
QDir scratchFolder();

// The server where PostgreSQL tests may create databases (DRE_TEST_PG), and the URI of one of
// its databases.
QString pgAdminUri();
QString pgUriFor(const QString& database);

// Base of tests that run once per engine: INSTANTIATE_TEST_SUITE_P(Engines, Suite, AllEngines(),
// EngineName).
class EngineTest : public ::testing::TestWithParam<pdb::Engine> {
protected:
    void SetUp() override;
    pdb::Engine engine() const { return GetParam(); }
};

::testing::internal::ParamGenerator<pdb::Engine> AllEngines();
std::string EngineName(const ::testing::TestParamInfo<pdb::Engine>& info);

// Skips (or fails under CI) when the engine cannot be tested here.
void requireEngine(pdb::Engine engine);

}  // namespace testsupport

#define DRE_INSTANTIATE_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testsupport::AllEngines(), testsupport::EngineName)

#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/db/DbError.h"

namespace testsupport {

namespace {

QString adminUri() {
    return qEnvironmentVariable("DRE_TEST_PG");
}

// The admin URI with its database name replaced.
QString uriForDatabase(const QString& database) {
    QString uri = adminUri();
    const int query = uri.indexOf(QLatin1Char('?'));
    const QString suffix = query < 0 ? QString() : uri.mid(query);
    if (query >= 0) uri = uri.left(query);
    const int slash = uri.lastIndexOf(QLatin1Char('/'));
    return uri.left(slash + 1) + database + suffix;
}

}  // namespace

bool TestDatabase::available(pdb::Engine engine) {
    return engine == pdb::Engine::SQLite || !adminUri().isEmpty();
}

void requireEngine(pdb::Engine engine) {
    if (TestDatabase::available(engine)) return;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        FAIL() << "DRE_TEST_PG is not set: CI must run the PostgreSQL tests";
    GTEST_SKIP() << "PostgreSQL tests skipped: DRE_TEST_PG is not set";
}

TestDatabase::TestDatabase(pdb::Engine engine) : engine_(engine) {
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (engine == pdb::Engine::SQLite) {
        name_ = QDir::temp().filePath(QStringLiteral("dre-test-") + unique);
        target_ = QStringLiteral("sqlite:") + name_;
    } else {
        name_ = QStringLiteral("dre_test_") + unique;
        auto admin = pdb::Connection::open(adminUri());
        admin->executeNative(QStringLiteral("CREATE DATABASE ") + name_, {});
        target_ = uriForDatabase(name_);
    }
    connection_ = pdb::Connection::create(target_);
}

TestDatabase::~TestDatabase() {
    connection_.reset();
    if (engine_ == pdb::Engine::SQLite) {
        QDir(name_).removeRecursively();
        return;
    }
    try {
        auto admin = pdb::Connection::open(adminUri());
        admin->executeNative(
            QStringLiteral("DROP DATABASE IF EXISTS ") + name_ + QStringLiteral(" WITH (FORCE)"),
            {});
    } catch (const pdb::DbError&) {
        // A database left behind only costs disk space in a throwaway cluster.
    }
}

std::unique_ptr<pdb::Connection> TestDatabase::openAnother() const {
    return pdb::Connection::open(target_);
}

void EngineTest::SetUp() {
    requireEngine(GetParam());
}

::testing::internal::ParamGenerator<pdb::Engine> AllEngines() {
    return ::testing::Values(pdb::Engine::SQLite, pdb::Engine::PostgreSQL);
}

std::string EngineName(const ::testing::TestParamInfo<pdb::Engine>& info) {
    return info.param == pdb::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace testsupport

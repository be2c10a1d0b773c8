/*
 * Creates, connects and removes the per-test databases. SQLite ones are folders under the scratch
 * folder, and PostgreSQL ones are databases made through an admin connection to the DRE_TEST_PG
 * server. Each TestDatabase first chooses a unique name, then creates the database either empty or
 * as a copy of a template, and only then opens its connection. The destructor closes that
 * connection before removing the folder or dropping the database. EngineTest and requireEngine
 * decide per case whether PostgreSQL runs at all.
 */
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <stdexcept>

#include "platform/db/DbError.h"
#include "tests/support/DatabaseTemplates.h"

namespace testsupport {

QDir scratchFolder() {
    // The folder is chosen once per process, so every database of the process lands in the same
    // place.
    static const QString path = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }();
    return QDir(path);
}

QString pgAdminUri() {
    return qEnvironmentVariable("DRE_TEST_PG");
}

// The admin URI with its database name replaced.
QString pgUriFor(const QString& database) {
    QString uri = pgAdminUri();
    const int query = uri.indexOf(QLatin1Char('?'));
    const QString suffix = query < 0 ? QString() : uri.mid(query);
    if (query >= 0) uri = uri.left(query);
    const int slash = uri.lastIndexOf(QLatin1Char('/'));
    return uri.left(slash + 1) + database + suffix;
}

bool TestDatabase::available(pdb::Engine engine) {
    return engine == pdb::Engine::SQLite || !pgAdminUri().isEmpty();
}

void requireEngine(pdb::Engine engine) {
    if (TestDatabase::available(engine)) return;
    // Under CI=true a missing server fails the case instead of skipping it. FAIL returns from this
    // function, so GTEST_SKIP is then not reached.
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        FAIL() << "DRE_TEST_PG is not set: CI must run the PostgreSQL tests";
    GTEST_SKIP() << "PostgreSQL tests skipped: DRE_TEST_PG is not set";
}

void TestDatabase::name() {
    // The name is 16 hex digits of a random UUID, so it can stand unquoted in the SQL text below
    // and in a folder name.
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (engine_ == pdb::Engine::SQLite) {
        name_ = scratchFolder().filePath(QStringLiteral("dre-test-") + unique);
        target_ = QStringLiteral("sqlite:") + name_;
    } else {
        name_ = QStringLiteral("dre_test_") + unique;
        target_ = pgUriFor(name_);
    }
}

TestDatabase::TestDatabase(pdb::Engine engine) : engine_(engine) {
    name();
    // The database is created through a temporary admin session, which is used for this one
    // statement only.
    if (engine == pdb::Engine::PostgreSQL)
        pdb::Connection::open(pgAdminUri())
            ->executeNative(QStringLiteral("CREATE DATABASE ") + name_, {});
    connection_ = pdb::Connection::create(target_);
}

TestDatabase::TestDatabase(pdb::Engine engine, const DatabaseTemplate& from) : engine_(engine) {
    // The template is found, or built on its first use, before the copy is named. The result is a
    // folder path for SQLite or a database name for PostgreSQL.
    const QString source = templateSource(engine, from);
    name();
    if (engine == pdb::Engine::SQLite) {
        // The template is closed and checkpointed: its files are the whole database.
        const QDir sourceDir(source);
        if (!QDir().mkpath(name_)) throw std::runtime_error("cannot create " + name_.toStdString());
        // Every file of the template folder is copied, hidden ones included. QFile::copy does not
        // overwrite, and the freshly named folder holds nothing it could clash with.
        for (const QString& file : sourceDir.entryList(QDir::Files | QDir::Hidden))
            if (!QFile::copy(sourceDir.filePath(file), QDir(name_).filePath(file)))
                throw std::runtime_error("cannot copy " + sourceDir.filePath(file).toStdString());
    } else {
        // A file copy of a small database takes a fraction of the time of copying it through
        // the write-ahead log, the default.
        pdb::Connection::open(pgAdminUri())
            ->executeNative(QStringLiteral("CREATE DATABASE ") + name_ +
                                QStringLiteral(" TEMPLATE ") + source +
                                QStringLiteral(" STRATEGY FILE_COPY"),
                            {});
    }
    // Unlike the empty constructor, which uses create, this one uses open because the copy already
    // holds the database.
    connection_ = pdb::Connection::open(target_);
}

TestDatabase::~TestDatabase() {
    // This session is closed first, before the folder is removed or the database dropped. WITH
    // (FORCE) also ends any sessions from openAnother that are still open.
    connection_.reset();
    if (engine_ == pdb::Engine::SQLite) {
        QDir(name_).removeRecursively();
        return;
    }
    try {
        auto admin = pdb::Connection::open(pgAdminUri());
        admin->executeNative(
            QStringLiteral("DROP DATABASE IF EXISTS ") + name_ + QStringLiteral(" WITH (FORCE)"),
            {});
    } catch (const pdb::DbError&) {
        // A database left behind only costs disk space in a throwaway cluster.
    }
}

std::unique_ptr<pdb::Connection> TestDatabase::openAnother() const {
    // Each call gives the caller a new session of its own on the same target.
    return pdb::Connection::open(target_);
}

void EngineTest::SetUp() {
    requireEngine(GetParam());
}

::testing::internal::ParamGenerator<pdb::Engine> AllEngines() {
    // SQLite comes first. EngineName gives the suffix gtest appends to each case, as in
    // Engines/Suite.Case/PostgreSQL.
    return ::testing::Values(pdb::Engine::SQLite, pdb::Engine::PostgreSQL);
}

std::string EngineName(const ::testing::TestParamInfo<pdb::Engine>& info) {
    return info.param == pdb::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace testsupport

#include "tests/support/DatabaseTemplates.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>
#include <utility>

#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

namespace testsupport {

namespace {

const char kSharedFolderVariable[] = "DRE_TEST_TEMPLATES";
const QString kSqlitePrefix = QStringLiteral("sqlite:");
const QString kMarkerSuffix = QStringLiteral(".template");

// A name that may stand in SQL text as it is.
bool isPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

// Holds an exclusive lock on a file while alive; the kernel releases it if the process dies.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + path.toStdString());
    }
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

void dropPgDatabase(const QString& name) {
    auto admin = pdb::Connection::open(pgAdminUri());
    admin->executeNative(
        QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"), {});
}

// Builds the template afresh at source (a folder, or a database name); a failed build leaves
// nothing that a later attempt would take for a template.
void build(pdb::Engine engine, const QString& source, const DatabaseTemplate& t) {
    if (engine == pdb::Engine::SQLite) {
        QDir(source).removeRecursively();
        try {
            t.build(kSqlitePrefix + source);
        } catch (...) {
            QDir(source).removeRecursively();
            throw;
        }
        return;
    }
    dropPgDatabase(source);
    pdb::Connection::open(pgAdminUri())
        ->executeNative(QStringLiteral("CREATE DATABASE ") + source, {});
    try {
        t.build(pgUriFor(source));
    } catch (...) {
        dropPgDatabase(source);
        throw;
    }
}

QString newPgName(const DatabaseTemplate& t) {
    return QStringLiteral("dre_tpl_") + t.name + u'_' +
           QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// The templates this process built for itself. The PostgreSQL ones are dropped once the last
// test has run, while the data layer is still whole; the folder goes when the process ends.
class ProcessTemplates : public ::testing::Environment {
public:
    void TearDown() override {
        for (const QString& name : std::exchange(pgDatabases_, {})) {
            try {
                dropPgDatabase(name);
            } catch (const pdb::DbError&) {
                // A database left behind only costs disk space in a throwaway cluster.
            }
        }
    }
    QString source(pdb::Engine engine, const DatabaseTemplate& t) {
        const QString key = QString::number(int(engine)) + u'/' + t.name;
        if (const auto it = built_.constFind(key); it != built_.cend()) return *it;
        const bool pg = engine == pdb::Engine::PostgreSQL;
        const QString source = pg ? newPgName(t) : folder_.filePath(t.name);
        if (pg) pgDatabases_ << source;
        build(engine, source, t);
        built_.insert(key, source);
        return source;
    }

private:
    QTemporaryDir folder_{scratchFolder().filePath(QStringLiteral("dre-templates-XXXXXX"))};
    QHash<QString, QString> built_;
    QStringList pgDatabases_;
};

// A template of the run's shared folder. Its marker file, written once the template is
// complete, says where it is; the templates of PostgreSQL are told apart by server.
QString sharedSource(const QString& folder, pdb::Engine engine, const DatabaseTemplate& t) {
    const bool pg = engine == pdb::Engine::PostgreSQL;
    QString stem = (pg ? QStringLiteral("postgresql-") : QStringLiteral("sqlite-")) + t.name;
    if (pg)
        stem += u'-' + QString::fromLatin1(
                           QCryptographicHash::hash(pgAdminUri().toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(8));
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
    const QDir dir(folder);
    const FileLock lock(dir.filePath(stem + QStringLiteral(".lock")));
    QFile marker(dir.filePath(stem + kMarkerSuffix));
    if (marker.open(QIODevice::ReadOnly)) return QString::fromUtf8(marker.readAll());
    const QString source = pg ? newPgName(t) : dir.filePath(stem);
    build(engine, source, t);
    QSaveFile written(marker.fileName());
    if (!written.open(QIODevice::WriteOnly) || written.write(source.toUtf8()) < 0 ||
        !written.commit())
        throw std::runtime_error("cannot write " + marker.fileName().toStdString());
    return source;
}

}  // namespace

QString templateSource(pdb::Engine engine, const DatabaseTemplate& t) {
    if (!isPlainName(t.name)) throw std::invalid_argument("template name " + t.name.toStdString());
    const QString shared = qEnvironmentVariable(kSharedFolderVariable);
    if (!shared.isEmpty()) return sharedSource(shared, engine, t);
    // gtest owns and deletes an environment; it tears down those added while tests run too.
    static ProcessTemplates* const own = [] {
        auto* templates = new ProcessTemplates;
        ::testing::AddGlobalTestEnvironment(templates);
        return templates;
    }();
    return own->source(engine, t);
}

void removeSharedTemplates(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("postgresql-*") + kMarkerSuffix}, QDir::Files)) {
        QFile marker(dir.filePath(name));
        if (!marker.open(QIODevice::ReadOnly) || pgAdminUri().isEmpty()) continue;
        const QString database = QString::fromUtf8(marker.readAll());
        if (!isPlainName(database)) continue;
        try {
            dropPgDatabase(database);
        } catch (const pdb::DbError&) {
            // The server of an earlier run may be gone, and its databases with it.
        }
    }
    QDir(folder).removeRecursively();
}

}  // namespace testsupport

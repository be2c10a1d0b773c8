#include "platform/db/Connection.h"

#include <mutex>
#include <set>

#include "platform/db/Backends.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/PgParams.h"

namespace pdb {

namespace {
// Connections alive in this process; a host handle is accepted only if it is one of them.
std::set<const Connection*>& liveConnections() {
    static std::set<const Connection*> live;
    return live;
}
std::mutex& liveMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

Connection::Connection() {
    std::lock_guard lock(liveMutex());
    liveConnections().insert(this);
}

Connection::~Connection() {
    std::lock_guard lock(liveMutex());
    liveConnections().erase(this);
}

bool Connection::isLive(const Connection* c) {
    std::lock_guard lock(liveMutex());
    return c && liveConnections().count(c) > 0;
}

namespace {

bool isSqlite(const QString& target) {
    return target.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive);
}

std::unique_ptr<Connection> openTarget(const QString& target, const Login& login,
                                       bool createSqlite) {
    if (isSqlite(target)) return openSqlite(target.mid(7), login.user, createSqlite);
    if (!normalizedPostgresUri(target).isEmpty()) return openPostgres(target, login);
    throw DbError(
        ErrorKind::Connection,
        QStringLiteral("Banco de dados desconhecido: use sqlite:PASTA ou postgresql://..."));
}

}  // namespace

std::unique_ptr<Connection> Connection::open(const QString& target, const Login& login) {
    return openTarget(target, login, false);
}

std::unique_ptr<Connection> Connection::create(const QString& target) {
    return openTarget(target, {}, true);
}

ResultSet Connection::execute(const QString& sql, const ParamMap& params) {
    const QStringList statements = adaptStatement(sql, engine());
    ResultSet last;
    // A call block that became several statements succeeds or fails as a whole, as on the
    // server it was written for; inside the caller's own transaction the caller decides.
    const bool atomic = statements.size() > 1 && !inTransaction();
    if (atomic) executeNative(QStringLiteral("BEGIN"), {});
    try {
        for (const QString& statement : statements) last = executeNative(statement, params);
        if (atomic) executeNative(QStringLiteral("COMMIT"), {});
    } catch (...) {
        if (atomic && inTransaction()) {
            try {
                executeNative(QStringLiteral("ROLLBACK"), {});
            } catch (...) {
                // The original error is the one worth reporting.
            }
        }
        throw;
    }
    return last;
}

}  // namespace pdb

#include "erp/SqliteSession.h"

#include <signal.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <mutex>
#include <set>

namespace erp {

namespace {

std::mutex& liveMutex() {
    static std::mutex m;
    return m;
}
std::set<QByteArray>& liveKeys() {
    static std::set<QByteArray> keys;
    return keys;
}

SqliteSessionKey& keyOf(sqlite3_context* ctx) {
    return *static_cast<SqliteSessionKey*>(sqlite3_user_data(ctx));
}

void chaveSessao(sqlite3_context* ctx, int, sqlite3_value**) {
    const QByteArray& key = keyOf(ctx).text();
    sqlite3_result_text(ctx, key.constData(), int(key.size()), SQLITE_STATIC);
}

void limpezaPendente(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, keyOf(ctx).takeCleanup() ? 1 : 0);
}

void sessaoEncerrada(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const QByteArray key(text, sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, key != keyOf(ctx).text() && SqliteSessionKey::hasEnded(key) ? 1 : 0);
}

}  // namespace

SqliteSessionKey::SqliteSessionKey() {
    const quint64 token = QRandomGenerator::system()->generate64();
    key_ = QByteArray::number(qint64(getpid())) + ':' + QByteArray::number(token, 16);
    std::lock_guard lock(liveMutex());
    liveKeys().insert(key_);
}

SqliteSessionKey::~SqliteSessionKey() {
    std::lock_guard lock(liveMutex());
    liveKeys().erase(key_);
}

bool SqliteSessionKey::takeCleanup() {
    if (cleaned_) return false;
    cleaned_ = true;
    return true;
}

bool SqliteSessionKey::hasEnded(const QByteArray& key) {
    const qsizetype colon = key.indexOf(':');
    bool ok = false;
    const qint64 pid = key.left(colon).toLongLong(&ok);
    if (colon <= 0 || !ok || pid <= 0 || pid > 0x7fffffff) return true;
    if (pid == getpid()) {
        std::lock_guard lock(liveMutex());
        return liveKeys().count(key) == 0;
    }
    // Another process: ended when it no longer exists. EPERM means it exists under another user.
    return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

namespace {

struct WorkingTable {
    const char* name;
    QStringList columns;  // name and type
    const char* indexed;  // the columns after sessao that look-ups give
};

// Inside a trigger the tables of its own schema are named without it.
QString sessionTableScript(const WorkingTable& t) {
    QStringList names, newValues, assignments, sameRow;
    for (const QString& column : t.columns) {
        const QString name = column.section(u' ', 0, 0);
        names << name;
        newValues << QStringLiteral("new.") + name;
        assignments << QStringLiteral("%1 = new.%1").arg(name);
        sameRow << QStringLiteral("%1 is old.%1").arg(name);
    }
    const QString table = QString::fromLatin1(t.name);
    const QString base = table + QStringLiteral("_sessao");
    const QString mine = QStringLiteral("sessao = \"norva.chave_sessao\"()");
    return QStringLiteral(
               "create table norva.%2 (\n    sessao VARCHAR2(40) not null,\n    %3);\n"
               "create index norva.%2_chave on %2 (sessao, %4);\n"
               "create view norva.%1 as\nselect %5 from %2\n where %6;\n"
               "create trigger norva.%1_limpeza instead of insert on %1\n"
               "when \"norva.limpeza_pendente\"() begin\n"
               "    delete from clausula_in_sessao where \"norva.sessao_encerrada\"(sessao);\n"
               "    delete from norva_session_sessao where \"norva.sessao_encerrada\"(sessao);\n"
               "end;\n"
               "create trigger norva.%1_insert instead of insert on %1 begin\n"
               "    insert into %2 (sessao, %5) values (\"norva.chave_sessao\"(), %7);\n"
               "end;\n"
               "create trigger norva.%1_update instead of update on %1 begin\n"
               "    update %2 set %8 where %6 and %9;\n"
               "end;\n"
               "create trigger norva.%1_delete instead of delete on %1 begin\n"
               "    delete from %2 where %6 and %9;\n"
               "end;\n")
        .arg(table, base, t.columns.join(QStringLiteral(",\n    ")), QString::fromLatin1(t.indexed),
             names.join(QStringLiteral(", ")), mine, newValues.join(QStringLiteral(", ")),
             assignments.join(QStringLiteral(", ")), sameRow.join(QStringLiteral(" and ")));
}

}  // namespace

QString sqliteSessionTablesScript() {
    // Both views clean up after ended sessions at a session's first write to either.
    return sessionTableScript(
               {"clausula_in",
                {QStringLiteral("chave CODE"), QStringLiteral("numero NUMBER"),
                 QStringLiteral("data DATE"), QStringLiteral("caracter VARCHAR2(4000)")},
                "chave, numero"}) +
           sessionTableScript(
               {"norva_session",
                {QStringLiteral("name VARCHAR2(100)"), QStringLiteral("c_value VARCHAR2(4000)"),
                 QStringLiteral("n_value NUMBER")},
                "name"}) +
           QStringLiteral("create virtual table norva.dual using oracle_dual;\n");
}

int registerSessionFunctions(sqlite3* db, SqliteSessionKey* key) {
    // The key never changes during a connection: deterministic lets the planner read it once
    // and use the (sessao, ...) indexes.
    int rc =
        sqlite3_create_function_v2(db, "norva.chave_sessao", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   key, chaveSessao, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "norva.limpeza_pendente", 0, SQLITE_UTF8, key,
                                        limpezaPendente, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "norva.sessao_encerrada", 1, SQLITE_UTF8, key,
                                        sessaoEncerrada, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace erp

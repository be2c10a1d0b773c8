#include "erp/SqliteSession.h"

#include <signal.h>
#include <unistd.h>

#include <QRandomGenerator>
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

#include "erp/SqliteSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <map>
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

// A live session holds a write lock on one byte of the folder's lock file, at an offset drawn
// from its key; the lock goes when the session ends or its process dies, however it dies. The
// locks are open-file-description locks: they work between processes that cannot see each
// other's process ids (a container and its host sharing the folder), and closing another
// descriptor of the file does not drop them. One descriptor per folder serves the process.
constexpr const char* kLockFileName = "/norva.db-sessoes";

int openLockFile(const QByteArray& path) {
    const int created = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created >= 0) {
        // Every user who may write the database may run sessions on it, whatever the umask.
        ::fchmod(created, 0666);
        return created;
    }
    return ::open(path.constData(), O_RDWR | O_CLOEXEC);
}

// The lock file's descriptor for the folder of the connection's norva schema; -1 when there is
// none (a database without that schema, a folder that cannot be written).
int lockFileOf(sqlite3* db) {
    const char* schemaFile = sqlite3_db_filename(db, "norva");
    if (!schemaFile || !*schemaFile) return -1;
    QByteArray path(schemaFile);
    path = path.left(path.lastIndexOf('/')) + kLockFileName;
    static std::map<QByteArray, int> files;
    std::lock_guard lock(liveMutex());
    auto it = files.find(path);
    if (it == files.end()) it = files.emplace(path, openLockFile(path)).first;
    return it->second;
}

// The byte of the lock file that stands for key ("PID:TOKEN", TOKEN hexadecimal); -1 for a key
// of no session of this kind.
off_t lockOffset(const QByteArray& key) {
    const qsizetype colon = key.indexOf(':');
    if (colon < 0) return -1;
    bool ok = false;
    const quint64 token = key.mid(colon + 1).toULongLong(&ok, 16);
    if (!ok) return -1;
    return off_t(token & 0x3fffffffffffffffULL);
}

bool lockByte(int fd, off_t offset, short type, int command) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = offset;
    l.l_len = 1;
    return ::fcntl(fd, command, &l) == 0 && (command != F_OFD_GETLK || l.l_type == F_UNLCK);
}

SqliteSessionKey& keyOf(sqlite3_context* ctx) {
    return *static_cast<SqliteSessionKey*>(sqlite3_user_data(ctx));
}

void chaveSessao(sqlite3_context* ctx, int, sqlite3_value**) {
    SqliteSessionKey& session = keyOf(ctx);
    // Held before any row carries the key.
    if (!session.holdLock(sqlite3_context_db_handle(ctx))) {
        sqlite3_result_error(ctx,
                             "não foi possível registrar a sessão no arquivo de bloqueio "
                             "norva.db-sessoes da pasta do banco de dados",
                             -1);
        return;
    }
    const QByteArray& key = session.text();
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
    sqlite3_result_int(
        ctx, key != keyOf(ctx).text() &&
                     SqliteSessionKey::hasEnded(key, lockFileOf(sqlite3_context_db_handle(ctx)))
                 ? 1
                 : 0);
}

}  // namespace

SqliteSessionKey::SqliteSessionKey() {
    const quint64 token = QRandomGenerator::system()->generate64();
    key_ = QByteArray::number(qint64(getpid())) + ':' + QByteArray::number(token, 16);
    std::lock_guard lock(liveMutex());
    liveKeys().insert(key_);
}

SqliteSessionKey::~SqliteSessionKey() {
    if (lockFile_ >= 0) lockByte(lockFile_, lockOffset(key_), F_UNLCK, F_OFD_SETLK);
    std::lock_guard lock(liveMutex());
    liveKeys().erase(key_);
}

bool SqliteSessionKey::holdLock(sqlite3* db) {
    if (lockFile_ >= 0) return true;
    const int fd = lockFileOf(db);
    if (fd < 0) return false;
    // A write lock on a byte no other session draws: taken at once.
    if (!lockByte(fd, lockOffset(key_), F_WRLCK, F_OFD_SETLK)) return false;
    lockFile_ = fd;
    return true;
}

bool SqliteSessionKey::takeCleanup() {
    if (cleaned_) return false;
    cleaned_ = true;
    return true;
}

bool SqliteSessionKey::hasEnded(const QByteArray& key, int lockFile) {
    {
        std::lock_guard lock(liveMutex());
        if (liveKeys().count(key)) return false;  // a session of this process
    }
    const off_t offset = lockOffset(key);
    if (offset < 0) return true;  // no session ever held such a key
    // Unknown without the lock file: kept, as a live session's rows must be.
    if (lockFile < 0) return false;
    // Free: the session ended. The lock of a session of this process is not seen from here
    // (same descriptor), but those are in the live set above.
    return lockByte(lockFile, offset, F_WRLCK, F_OFD_GETLK);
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

#include "platform/db/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/db/Backends.h"
#include "platform/db/DbError.h"

namespace pdb {

namespace {

FieldType typeFromDeclaration(const char* decl) {
    if (!decl) return FieldType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME")) return FieldType::DateTime;
    if (d.contains("INT")) return FieldType::Integer;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return FieldType::Text;
    if (d.contains("BLOB")) return FieldType::Blob;
    return FieldType::Float;
}

FieldType typeFromStorage(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return FieldType::Integer;
        case SQLITE_FLOAT:
            return FieldType::Float;
        case SQLITE_TEXT:
            return FieldType::Text;
        case SQLITE_BLOB:
            return FieldType::Blob;
        default:
            return FieldType::Unknown;
    }
}

QVariant readValue(sqlite3_stmt* stmt, int col, FieldType declared) {
    const int storage = sqlite3_column_type(stmt, col);
    switch (storage) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            if (declared == FieldType::DateTime)
                return fromDayCount(double(sqlite3_column_int64(stmt, col)));
            return QVariant(qint64(sqlite3_column_int64(stmt, col)));
        case SQLITE_FLOAT:
            if (declared == FieldType::DateTime)
                return fromDayCount(sqlite3_column_double(stmt, col));
            return QVariant(sqlite3_column_double(stmt, col));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)),
                                       sqlite3_column_bytes(stmt, col)));
        default:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                  sqlite3_column_bytes(stmt, col)));
    }
}

constexpr int kCacheLimit = 128;

// How long a statement waits for another session's write to end. Many runs may share one
// folder (scheduled runs beside users); each writes its working lists in short transactions,
// but a machine running dozens of reports at once may make each wait for all the others.
constexpr int kBusyTimeoutMs = 180000;

// The engine's error as a DbError; "database is locked" after the whole wait becomes a sentence
// the user can act on, the engine's words kept as the detail.
[[noreturn]] void throwEngineError(sqlite3* db, const QString& sql) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY)
        throw DbError(ErrorKind::Statement,
                      QString::fromUtf8("O banco de dados está ocupado por outras sessões e não "
                                        "foi liberado a tempo. Tente novamente em alguns "
                                        "instantes."),
                      sql, {}, text);
    throw DbError(ErrorKind::Statement, text, sql);
}

}  // namespace

void bindValue(sqlite3_stmt* stmt, int index, const ParamValue& v) {
    switch (v.type) {
        case ParamType::Null:
            sqlite3_bind_null(stmt, index);
            break;
        case ParamType::Float:
            sqlite3_bind_double(stmt, index, v.value.toDouble());
            break;
        case ParamType::Integer:
            sqlite3_bind_int64(stmt, index, v.value.toLongLong());
            break;
        case ParamType::DateTime:
            sqlite3_bind_double(stmt, index, toDayCount(v.value.toDateTime()));
            break;
        case ParamType::Text: {
            const QByteArray utf8 = v.value.toString().toUtf8();
            sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

const QStringList& SqliteConnection::schemaNames() {
    static const QStringList names{"norva",     "norva_fis", "norva_mat",
                                   "norva_ven", "norva_fin", "norva_ger"};
    return names;
}

std::unique_ptr<Connection> openSqlite(const QString& target, const QString& user, bool create) {
    // "FOLDER" or "FOLDER?user=NAME": the session user stands for the database login.
    QString folder = target;
    QString sessionUser = QStringLiteral("NORVA");
    const int q = target.indexOf(QLatin1String("?user="));
    if (q >= 0) {
        folder = target.left(q);
        sessionUser = target.mid(q + 6).toUpper();
    }
    if (!user.isEmpty()) sessionUser = user.toUpper();
    return std::make_unique<SqliteConnection>(folder, sessionUser, create);
}

namespace {

// The schema file as an SQLite URI that opens it only if it exists.
QString existingFileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& folder, const QString& user, bool create)
    : folder_(QDir(folder).absolutePath()), user_(user) {
    if (create && !QDir().mkpath(folder_))
        throw DbError(ErrorKind::Connection,
                      QStringLiteral("Não foi possível criar a pasta %1").arg(folder_));
    if (!QFileInfo(folder_).isDir())
        throw DbError(ErrorKind::Connection,
                      QStringLiteral("Pasta do banco de dados não encontrada: %1").arg(folder_));
    if (!create) {
        for (const QString& schema : schemaNames()) {
            const QString file = QDir(folder_).filePath(schema + QStringLiteral(".db"));
            if (!QFileInfo(file).isFile())
                throw DbError(
                    ErrorKind::Connection,
                    QStringLiteral("Arquivo do banco de dados não encontrado: %1").arg(file));
        }
    }
    if (sqlite3_open_v2(":memory:", &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(ErrorKind::Connection, message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A double-quoted name is always a name, as on the ERP's server: a misspelt column must
    // fail, not be read as a string.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // LIKE tells upper from lower case, as on the ERP's server.
    sqlite3_exec(db_, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    registerOracleFunctions(db_, this);
    registerDecimalSums(db_);
    try {
        for (const QString& schema : schemaNames()) {
            const QString file = QDir(folder_).filePath(schema + ".db");
            ParamMap p;
            // Unless creating, a file that vanished since the check above is not made anew.
            p["file"] = ParamValue::fromText(create ? file : existingFileUri(file));
            executeNative(QStringLiteral("ATTACH DATABASE :file AS ") + schema, p);
            // The report reads the stock ledger by index once per stock record: with the file
            // mapped and a larger page cache those reads stay in memory instead of going through
            // a system call each.
            executeNative(QStringLiteral("PRAGMA %1.mmap_size = 1073741824").arg(schema), {});
            executeNative(QStringLiteral("PRAGMA %1.cache_size = -32768").arg(schema), {});
            if (!create) useWriteAheadLog(schema);
        }
    } catch (const DbError& e) {
        for (auto* stmt : std::as_const(cache_)) sqlite3_finalize(stmt);
        cache_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(ErrorKind::Connection, e.message());
    }
}

void SqliteConnection::useWriteAheadLog(const QString& schema) {
    // With a write-ahead log, a session's write waits only for other writes, never for the
    // long reads of the reports running beside it, and readers never wait at all. The mode is
    // kept in the file: set once, by the first session that finds it unset.
    const QString mode = QStringLiteral("PRAGMA %1.journal_mode").arg(schema);
    if (executeNative(mode, {}).rows.at(0).at(0).toString().compare(QLatin1String("wal"),
                                                                    Qt::CaseInsensitive) == 0)
        return;
    try {
        executeNative(mode + QStringLiteral(" = WAL"), {});
    } catch (const DbError&) {
        // A folder this user may only read keeps its journal; the session still reads.
    }
}

SqliteConnection::~SqliteConnection() {
    for (auto* stmt : std::as_const(cache_)) sqlite3_finalize(stmt);
    if (db_) sqlite3_close_v2(db_);
}

sqlite3_stmt* SqliteConnection::prepare(const QByteArray& sql, const char** tail) {
    if (auto it = cache_.find(sql); it != cache_.end()) {
        sqlite3_stmt* stmt = it.value();
        cache_.erase(it);  // taken out while in use, so a nested call cannot reset it
        *tail = nullptr;
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, tail) != SQLITE_OK)
        throwEngineError(db_, QString::fromUtf8(sql));
    return stmt;
}

void SqliteConnection::release(const QByteArray& sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (cache_.size() >= kCacheLimit || cache_.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    cache_.insert(sql, stmt);
}

ResultSet SqliteConnection::executeNative(const QString& sql, const ParamMap& params) {
    QByteArray remaining = sql.toUtf8();
    ResultSet last;
    while (!remaining.trimmed().isEmpty()) {
        const char* tail = nullptr;
        sqlite3_stmt* stmt = prepare(remaining, &tail);
        if (!stmt) break;  // only comments or blanks were left
        // A single statement is cached by its whole text; a script is split and not cached.
        const bool single =
            !tail || QByteArray(tail).trimmed().isEmpty() || QByteArray(tail).trimmed() == ";";
        QByteArray key = remaining;
        QByteArray rest;
        if (!single) {
            const qsizetype used = tail - remaining.constData();
            key = remaining.left(used);
            rest = remaining.mid(used);
        }
        try {
            last = runOne(stmt, params, QString::fromUtf8(key));
        } catch (...) {
            if (single)
                release(key, stmt);
            else
                sqlite3_finalize(stmt);
            throw;
        }
        if (single) {
            release(key, stmt);
            break;
        }
        sqlite3_finalize(stmt);
        remaining = rest;
    }
    return last;
}

ResultSet SqliteConnection::runOne(sqlite3_stmt* stmt, const ParamMap& params, const QString& sql) {
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        if (!raw) continue;
        const QString name = QString::fromUtf8(raw + 1).toLower();  // drop the ':' prefix
        auto it = params.find(name);
        bindValue(stmt, i, it == params.end() ? ParamValue::null() : it->second);
    }

    ResultSet result;
    const int columns = sqlite3_column_count(stmt);
    std::vector<FieldType> declared(size_t(columns), FieldType::Unknown);
    result.columns.resize(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        result.columns[size_t(c)].name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        declared[size_t(c)] = typeFromDeclaration(sqlite3_column_decltype(stmt, c));
        result.columns[size_t(c)].type = declared[size_t(c)];
    }
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throwEngineError(db_, sql);
        std::vector<QVariant> row;
        row.resize(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            row[size_t(c)] = readValue(stmt, c, declared[size_t(c)]);
            auto& column = result.columns[size_t(c)];
            if (column.type == FieldType::Unknown)
                column.type = typeFromStorage(sqlite3_column_type(stmt, c));
        }
        result.rows.push_back(std::move(row));
    }
    if (columns == 0 || sqlite3_stmt_readonly(stmt) == 0)
        result.rowsAffected = sqlite3_changes64(db_);
    return result;
}

}  // namespace pdb

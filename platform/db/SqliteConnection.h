#pragma once
// The SQLite backend: a database folder with one file per ERP schema, attached under the schema
// names to an in-memory main database that holds the session's own objects (the dual table).

#include <sqlite3.h>

#include <QHash>

#include "platform/db/Connection.h"

namespace pdb {

// Binds one parameter value as the backend stores it (a date-time as its day count).
void bindValue(sqlite3_stmt* stmt, int index, const ParamValue& v);

class SqliteConnection final : public Connection {
public:
    // create: make a missing folder and schema files; otherwise their absence is a DbError.
    SqliteConnection(const QString& folder, const QString& user, bool create);
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::SQLite; }
    QString describe() const override { return QStringLiteral("sqlite:") + folder_; }
    ResultSet executeNative(const QString& sql, const ParamMap& params) override;
    bool inTransaction() const override { return !sqlite3_get_autocommit(db_); }

    sqlite3* handle() const { return db_; }
    // The session user that `user` and the dual table report.
    const QString& user() const { return user_; }

    static const QStringList& schemaNames();

private:
    sqlite3_stmt* prepare(const QByteArray& sql, const char** tail);
    void release(const QByteArray& sql, sqlite3_stmt* stmt);
    ResultSet runOne(sqlite3_stmt* stmt, const ParamMap& params, const QString& sql);
    void useWriteAheadLog(const QString& schema);

    QString folder_;
    QString user_;
    sqlite3* db_ = nullptr;
    // Prepared statements by text, so repeated statements (per-row routines) are compiled once.
    QHash<QByteArray, sqlite3_stmt*> cache_;
};

// Registers the Oracle-style functions and the dual table module on a connection.
void registerOracleFunctions(sqlite3* db, SqliteConnection* owner);

// Replaces sum, total and avg with ones that add with decimal meaning (see DecimalFigures.h).
void registerDecimalSums(sqlite3* db);

}  // namespace pdb

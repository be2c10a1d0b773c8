#pragma once
// Prepared statements on a raw SQLite connection, for the routines that run their own look-ups
// inside a user function, and the per-connection state of those routines.

#include <sqlite3.h>

#include <QString>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

#include "erp/SqliteSession.h"

namespace erp {

// What the routines keep per connection: the session's company (SET_EMPRESA) and their
// look-up statements, prepared once. The statements are finalized when the connection starts
// to close (SQLITE_TRACE_CLOSE), before SQLite checks for statements still open.
class SqliteConnectionState {
public:
    explicit SqliteConnectionState(sqlite3* db);
    ~SqliteConnectionState() { finalizeAll(); }
    SqliteConnectionState(const SqliteConnectionState&) = delete;
    SqliteConnectionState& operator=(const SqliteConnectionState&) = delete;

    sqlite3* db() const { return db_; }
    // The statement for sql (a string literal: cached by address), prepared on first use.
    sqlite3_stmt* statement(const char* sql);
    void finalizeAll();

    std::optional<sqlite3_int64> company;
    SqliteSessionKey session;

private:
    sqlite3* db_;
    std::map<const char*, sqlite3_stmt*> statements_;
};

// One use of a cached statement: bound, stepped, and reset when it goes out of scope.
class SqliteStatement {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A value to bind: a function argument passed on as it came, or a number computed here.
    using Arg = std::variant<sqlite3_value*, double>;

    SqliteStatement(SqliteConnectionState& state, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds args to ?1, ?2, ... in order.
    void bind(std::initializer_list<Arg> args);
    // True while a row is available.
    bool step();
    sqlite3_value* column(int i) { return sqlite3_column_value(stmt_, i); }
    bool isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    QString text(int i) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

}  // namespace erp

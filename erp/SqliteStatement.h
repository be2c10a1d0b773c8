#pragma once
// A prepared statement on a raw SQLite connection, for the routines that run their own look-ups
// inside a user function. Finalized on destruction; engine failures become Error.

#include <sqlite3.h>

#include <QString>
#include <initializer_list>
#include <stdexcept>
#include <variant>

namespace erp {

class SqliteStatement {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A value to bind: a function argument passed on as it came, or a number computed here.
    using Arg = std::variant<sqlite3_value*, double>;

    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds args to ?1, ?2, ... in order.
    void bind(std::initializer_list<Arg> args);
    // True while a row is available.
    bool step();
    sqlite3_value* column(int i) { return sqlite3_column_value(stmt_, i); }
    QString text(int i) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace erp

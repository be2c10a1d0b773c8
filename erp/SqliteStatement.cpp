/*
 * Keeps one prepared statement per SQL string address on each connection and lends it to
 * SqliteStatement, which binds its arguments, steps it and, on destruction, resets it for the next
 * use. A close trace hook finalizes the whole cache as the connection begins to close. Failures
 * from prepare, bind and step are thrown as SqliteStatement::Error carrying the connection's
 * message.
 */
#include "erp/SqliteStatement.h"

namespace erp {

SqliteConnectionState::SqliteConnectionState(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(
        db, SQLITE_TRACE_CLOSE,
        [](unsigned, void* state, void*, void*) {
            static_cast<SqliteConnectionState*>(state)->finalizeAll();
            return 0;
        },
        this);
}

sqlite3_stmt* SqliteConnectionState::statement(const char* sql) {
    // operator[] inserts a null entry for an unseen address; a failed prepare erases it, so the
    // map holds only prepared statements.
    auto& stmt = statements_[sql];
    if (!stmt &&
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        statements_.erase(sql);
        throw SqliteStatement::Error(sqlite3_errmsg(db_));
    }
    return stmt;
}

void SqliteConnectionState::finalizeAll() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
}

SqliteStatement::SqliteStatement(SqliteConnectionState& state, const char* sql)
    : db_(state.db()), stmt_(state.statement(sql)) {}

SqliteStatement::~SqliteStatement() {
    // Without the reset, the next use would resume from the old position; clearing the bindings
    // keeps this call's arguments from reaching a later use.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::bind(std::initializer_list<Arg> args) {
    int index = 0;
    for (const Arg& a : args) {
        // SQLite parameters count from 1, so the first argument goes to ?1.
        ++index;
        const int rc = std::holds_alternative<double>(a)
                           ? sqlite3_bind_double(stmt_, index, std::get<double>(a))
                           : sqlite3_bind_value(stmt_, index, std::get<sqlite3_value*>(a));
        if (rc != SQLITE_OK) throw Error(sqlite3_errmsg(db_));
    }
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw Error(sqlite3_errmsg(db_));
}

QString SqliteStatement::text(int i) const {
    // A NULL column reads as an empty string, so callers cannot tell NULL from ''.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return QString::fromUtf8(t ? t : "");
}

}  // namespace erp

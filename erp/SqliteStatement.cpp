#include "erp/SqliteStatement.h"

namespace erp {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(db));
}

void SqliteStatement::bind(std::initializer_list<Arg> args) {
    int index = 0;
    for (const Arg& a : args) {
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
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return QString::fromUtf8(t ? t : "");
}

}  // namespace erp

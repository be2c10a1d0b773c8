#pragma once
// The ERP's stored routines on SQLite, as functions registered on every SQLite connection that
// the process opens from now on. A routine is called under its whole dotted lower-case name,
// quoted as one identifier: "norva.permissao_empresa"(1). The stock balance table function
// "norva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual"(company, warehouse, material, date) is an
// eponymous virtual table with at most one row and the column quantidade.

#include <sqlite3.h>

namespace erp {

// Idempotent; call before opening the connections that need the routines.
void registerSqliteRoutines();

class SqliteConnectionState;
// Registers the stock balance table function on one connection (part of the above).
int registerStockBalanceTable(sqlite3* db, SqliteConnectionState* state);

}  // namespace erp

#pragma once
// The ERP's own database on SQLite or PostgreSQL: the six schemas with their tables, views,
// working tables, stored routines and (PostgreSQL) the application role NORVA_USER.

#include "platform/db/Connection.h"

namespace erp {

// Creates every schema object on an empty database, in one transaction: all or nothing.
// On SQLite the routines are C++ functions: call registerSqliteRoutines() before opening.
void installSchema(pdb::Connection& c);

}  // namespace erp

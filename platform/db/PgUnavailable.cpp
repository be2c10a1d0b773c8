// Stands in for the PostgreSQL backend until it is built.
#include "platform/db/Backends.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OracleCompat.h"

namespace pdb {
std::unique_ptr<Connection> openPostgres(const QString&) {
    throw DbError(ErrorKind::Connection, QStringLiteral("PostgreSQL backend not built"));
}
void installOracleCompat(Connection&) {}
}  // namespace pdb

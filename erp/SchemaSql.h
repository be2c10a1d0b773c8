#pragma once
// The schema's SQL texts and their translation to one engine. Internal to erp/.

#include <QStringList>

#include "platform/db/Connection.h"

namespace erp {

extern const char* const kSchemaTables;
extern const char* const kSchemaViews;
extern const char* const kPgSessionTables;
extern const char* const kPgRoutines;
extern const char* const kPgRole;

// The six schemas, in creation order.
const QStringList& schemaNames();

// installSchema without its own transaction, for a caller that runs one around more work.
// Without indexes, the tables' secondary indexes and the stock closing's trigger are left for
// later (createSchemaIndexes, the closing's functions), so that a bulk load need not maintain
// them row by row.
void installSchemaObjects(pdb::Connection& c, bool indexes = true);
void createSchemaIndexes(pdb::Connection& c);

// Splits a script into statements at semicolons that end a line outside $$ bodies.
QStringList splitScript(const QString& script);

// Turns the portable DDL (CODE, NUMBER, DATE, VARCHAR2, BLOB, index names qualified by schema)
// into one engine's statement.
QString translateDdl(const QString& statement, pdb::Engine engine);

}  // namespace erp

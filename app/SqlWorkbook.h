#pragma once
// dre sql --xlsx: a statement's rows written as a workbook, the way the report window's Excel
// export writes a query (a header of field names, cells by field type), without its questions.

#include <QString>

#include "platform/db/Connection.h"

// Runs the statement with its parameters on the connection and saves its rows to path, whole or
// not at all. Returns the number of rows written. Throws when the statement returns no columns.
int writeStatementWorkbook(pdb::Connection& connection, const QString& statement,
                           const pdb::ParamMap& params, const QString& path);

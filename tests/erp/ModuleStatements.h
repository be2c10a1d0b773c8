#pragma once
// The statements the report module runs against the ERP database, in the module's dialect, with
// plausible parameters: the schema must hold every table, column and routine they name.

#include <QDateTime>
#include <vector>

#include "platform/db/Connection.h"

struct ModuleStatement {
    const char* name;
    const char* sql;
};

// The movement query: stock, purchase and sales branches grouped per product group.
extern const char* const kMovementQuery;
// The figures that follow it: receipts, payments, expenses, updated gross and net profit.
extern const std::vector<ModuleStatement> kFigureStatements;
// Session, shared routines, parameter window, lookups, error window and inconsistency listing.
extern const std::vector<ModuleStatement> kWindowStatements;

// Parameters that every statement above may take.
pdb::ParamMap modulePlausibleParams(const QDate& first, const QDate& last);

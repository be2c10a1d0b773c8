#pragma once
// The statements the report module runs against the ERP database, taken from the module itself,
// with plausible parameters: the schema must hold every table, column and routine they name.

#include <QDateTime>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

struct ModuleStatement {
    std::string name;
    QString sql;
};

// The movement query: stock, purchase and sales branches grouped per product group.
QString movementQuery();
// The figures that follow it: receipts, payments, expenses, updated gross and net profit.
std::vector<ModuleStatement> figureStatements();
// The parameter window's company lists, checks and lookups; the error window and the listing.
std::vector<ModuleStatement> windowStatements();
// Runs the module's shared database routines in connection's session (company name and logo,
// user, session company, server clock, IN-list key 9 with a number and a text, the host's
// session rows).
void runSharedRoutines(pdb::Connection& connection);

// Parameters that every statement above may take.
pdb::ParamMap modulePlausibleParams(const QDate& first, const QDate& last);

#pragma once
// Makes the Oracle-style functions and objects that the module's statements use exist on the
// engine (PostgreSQL); nothing to do on SQLite, whose connections register them as functions.

namespace pdb {

class Connection;

void installOracleCompat(Connection& c);

}  // namespace pdb

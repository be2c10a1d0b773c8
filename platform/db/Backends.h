#pragma once
// The engine backends behind Connection::open.

#include <QString>
#include <memory>

namespace pdb {

class Connection;

// folder: the database folder, one file per schema; created with its files when missing.
std::unique_ptr<Connection> openSqlite(const QString& folder);
// uri: a libpq connection URI ("postgresql://user@host:port/db").
std::unique_ptr<Connection> openPostgres(const QString& uri);

}  // namespace pdb

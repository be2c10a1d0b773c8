#pragma once
// The engine backends behind Connection::open.

#include <QString>
#include <memory>

namespace pdb {

class Connection;
struct Login;

// folder: the database folder, one file per schema ("FOLDER?user=NAME" names the session user;
// a non-empty user overrides it). Missing folder or files: made when create, else a DbError.
std::unique_ptr<Connection> openSqlite(const QString& folder, const QString& user, bool create);
// uri: a libpq connection URI ("postgresql://user@host:port/db").
std::unique_ptr<Connection> openPostgres(const QString& uri, const Login& login);

}  // namespace pdb

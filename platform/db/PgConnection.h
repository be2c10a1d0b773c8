#pragma once
// The PostgreSQL backend: one libpq session. Named :parameters become $n (one per name), values
// go as text with the type that the caller's binding gives them, and results are read whole in
// text form and converted by the column's type.

#include <libpq-fe.h>

#include "platform/db/Connection.h"
#include "platform/db/PgParams.h"

namespace pdb {

class PgConnection final : public Connection {
public:
    // Connects and prepares the session (encoding, date style, search path); DbError of kind
    // Connection when the server cannot be reached or refuses.
    // Lock waits are bounded by kDefaultLockTimeout seconds unless the URI sets lock_timeout.
    PgConnection(const QString& uri, const Login& login);
    ~PgConnection() override;

    Engine engine() const override { return Engine::PostgreSQL; }
    QString describe() const override;
    // A statement without parameters may hold several commands (one implicit transaction; the
    // result is the last one's); one with parameters is a single command.
    ResultSet executeNative(const QString& sql, const ParamMap& params) override;
    bool inTransaction() const override;

    PGconn* handle() const { return conn_; }

    // Where unqualified names are looked for: the Oracle compatibility schema first, so that its
    // overloads win over pg_catalog's where both have the same signature.
    static const char* searchPath();

    static constexpr int kDefaultLockTimeout = 30;

private:
    PGconn* conn_ = nullptr;
    int cancelSlot_ = -1;
};

// A statement whose named parameters were turned into $1..$n, numbered by first appearance
// without regard to case; names[k] is the lower-case name behind $k+1.
struct NumberedStatement {
    QString sql;
    QStringList names;
};
NumberedStatement numberParameters(const QString& sql);

}  // namespace pdb

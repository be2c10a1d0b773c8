#pragma once
// An open session on one engine: the "database handle" that a host passes to the module.
// A connection takes statements in the module's dialect (Oracle SQL), adapts them to its engine
// and runs them with parameters bound by name. Only connections opened through open() are live;
// isLive() lets a receiver refuse a pointer that is not one of them.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "platform/db/PgParams.h"
#include "platform/db/Value.h"

namespace pdb {

enum class Engine { SQLite, PostgreSQL };

// Column names and rows of one result, read whole into memory in order.
struct ResultSet {
    struct Column {
        QString name;  // as the engine reports it
        FieldType type = FieldType::Unknown;
    };
    std::vector<Column> columns;
    // Values: null QVariant, double, qint64, QString, QByteArray (large objects) or QDateTime.
    std::vector<std::vector<QVariant>> rows;
    qint64 rowsAffected = 0;
};

// Parameter values keyed by lower-case name.
using ParamMap = std::map<QString, ParamValue>;

class Connection {
public:
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "sqlite:FOLDER" or a PostgreSQL URI ("postgresql://..." or "postgres://..."). Opening
    // never creates anything: a missing SQLite folder or schema file is a DbError naming it.
    // login, when given, is who logs in (the URI's own user and password otherwise).
    static std::unique_ptr<Connection> open(const QString& target, const Login& login = {});
    // Like open, but makes a missing SQLite folder and its empty schema files first: for the
    // command that creates a database, and for tests.
    static std::unique_ptr<Connection> create(const QString& target);
    // True when c is a connection of this process that is still open.
    static bool isLive(const Connection* c);

    virtual Engine engine() const = 0;
    // What was opened, without any password.
    virtual QString describe() const = 0;

    // Runs one statement of the module's dialect. The dialect adapter may turn it into several
    // engine statements (a PL/SQL call block); the result is that of the last one. Every
    // parameter the statement names must be in params (missing ones bind as null).
    ResultSet execute(const QString& sql, const ParamMap& params = {});

    // Runs one statement exactly as given, in the engine's own dialect.
    virtual ResultSet executeNative(const QString& sql, const ParamMap& params) = 0;

    // True inside an explicit transaction (BEGIN ... COMMIT).
    virtual bool inTransaction() const = 0;

protected:
    Connection();
};

}  // namespace pdb

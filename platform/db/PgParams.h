#pragma once
// How a PostgreSQL connection is asked for: keyword/value pairs for PQconnectdbParams, never a
// connection string pasted together, so no setting can smuggle in another parameter.

#include <QByteArray>
#include <QString>
#include <vector>

namespace pdb {

// Who logs in, given apart from where: the settings' user name and password. Empty fields are
// not sent, so libpq's own sources (the URI, PGUSER, PGPASSWORD, the password file) apply.
struct Login {
    QString user;
    QString password;
};

// Seconds a connection attempt may take unless the URI says otherwise (connect_timeout=N).
constexpr int kDefaultConnectTimeout = 10;

struct PgParams {
    std::vector<QByteArray> keywords;
    std::vector<QByteArray> values;
    // Null-terminated arrays for PQconnectdbParams (valid while this object lives unchanged).
    std::vector<const char*> keywordArray() const;
    std::vector<const char*> valueArray() const;
};

// A PostgreSQL URI with its scheme ("postgresql://" or "postgres://", in any case) written as
// libpq reads it, "postgresql://"; empty for anything else.
QString normalizedPostgresUri(const QString& target);

// The defaults first, then the URI as "dbname" (libpq expands it, and its parameters override the
// defaults), then the login, which overrides what the URI names.
// A URI whose connect_timeout is not a number above zero is refused (DbError): libpq would wait
// for ever.
PgParams pgConnectParams(const QString& uri, const Login& login);

// The target as it may be shown: a PostgreSQL URI without its password (user:PASSWORD@ or a
// password parameter); anything else unchanged.
QString withoutPassword(const QString& target);

}  // namespace pdb

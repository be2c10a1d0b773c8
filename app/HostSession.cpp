/*
 * Sets up a connection the way a host does before handing it to the module. It calls
 * NORVA.PKG_NORVA.SET_EMPRESA with the company, then appends the server description, the database
 * user and the language as "*BDE*"-prefixed rows of NORVA.NORVA_SESSION.
 */
#include "app/HostSession.h"

#include "platform/db/Connection.h"

SessionParams hostSessionParams(pdb::Connection& connection, int language) {
    const pdb::ResultSet user = connection.execute(QStringLiteral("select user from dual"));
    // A query that returns no row gives an empty user name rather than an error.
    const QString userName = user.rows.empty() ? QString() : user.rows.front().front().toString();
    return {{QStringLiteral("SERVER NAME"), connection.describe()},
            {QStringLiteral("USER NAME"), userName},
            {QStringLiteral("LANGUAGE"), QString::number(language)}};
}

void prepareHostSession(pdb::Connection& connection, double company, int language) {
    connection.execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"),
                       {{QStringLiteral("empresa"), pdb::ParamValue::fromFloat(company)}});
    writeHostSessionRows(connection, hostSessionParams(connection, language));
}

void writeHostSessionRows(pdb::Connection& connection, const SessionParams& params) {
    const pdb::ResultSet last =
        connection.execute(QStringLiteral("select nvl(max(n_value), 0) from norva.norva_session"));
    // Numbering continues from the highest n_value in the whole table: with rows up to 4, the next
    // three get 5, 6 and 7, and an empty table starts at 1.
    double order = last.rows.empty() ? 0 : last.rows.front().front().toDouble();
    for (const auto& [name, value] : params)
        connection.execute(
            QStringLiteral("insert into norva.norva_session (name, c_value, n_value) "
                           "values (:name, :c_value, :n_value)"),
            {{QStringLiteral("name"), pdb::ParamValue::fromText(QStringLiteral("*BDE*") + name)},
             {QStringLiteral("c_value"), pdb::ParamValue::fromText(value)},
             {QStringLiteral("n_value"), pdb::ParamValue::fromFloat(++order)}});
}

#pragma once
// What a host leaves for the module before it hands over its connection: its session
// parameters as rows of NORVA.NORVA_SESSION named "*BDE*" + parameter name, in order.

#include <QList>
#include <QPair>
#include <QString>

namespace pdb {
class Connection;
}

using SessionParams = QList<QPair<QString, QString>>;

// The parameters the reference host passes: the server it opened (without any password), the
// database user and the interface language (1 Portuguese, 2 Spanish, 3 English).
SessionParams hostSessionParams(pdb::Connection& connection, int language);

// Writes params as session rows on connection, numbered in order; rows already there stay.
void writeHostSessionRows(pdb::Connection& connection, const SessionParams& params);

// What a host does before it hands its connection to the module: it selects the session's
// company, then leaves its session parameters (hostSessionParams) as session rows.
void prepareHostSession(pdb::Connection& connection, double company, int language);

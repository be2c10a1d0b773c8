#pragma once
// Errors of the data layer. Engine failures and caller misuse are different types so that a
// caller can tell "the database refused this" from "this code asked for something that is not
// there". Bound values never appear in a message: a role password can never leak through one.

#include <QString>
#include <stdexcept>

namespace pdb {

enum class ErrorKind { Connection, Statement };

// The engine refused a connection or a statement.
class DbError : public std::runtime_error {
public:
    DbError(ErrorKind kind, const QString& message, const QString& statement = {},
            const QString& sqlState = {}, const QString& details = {});
    ErrorKind kind() const { return kind_; }
    // What the user reads: the engine's own message text, or a sentence of ours where the
    // engine's words say nothing to a user (lost connections, timeouts, refused connections).
    const QString& message() const { return message_; }
    // The engine's or client library's own text behind such a sentence; empty otherwise. what()
    // holds both, as the technical text.
    const QString& details() const { return details_; }
    // The statement as sent to the engine (empty for connection errors).
    const QString& statement() const { return statement_; }
    // PostgreSQL's SQLSTATE; empty on SQLite.
    const QString& sqlState() const { return sqlState_; }
    // An open connection that broke while it ran a statement (not a refused connection attempt).
    bool connectionLost() const { return kind_ == ErrorKind::Connection && !statement_.isEmpty(); }

private:
    ErrorKind kind_;
    QString message_;
    QString statement_;
    QString sqlState_;
    QString details_;
};

// The caller asked for something that does not exist: a parameter the statement does not have,
// a field the result does not have, a row past the end, an unknown database name.
class DbMisuse : public std::logic_error {
public:
    explicit DbMisuse(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace pdb

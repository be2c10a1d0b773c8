#include "platform/db/Database.h"

#include <map>

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace pdb {

namespace {
std::map<QString, Database*>& registry() {
    static std::map<QString, Database*> databases;
    return databases;
}

// "NAME=value" → NAME; a line without "=" is all name.
QString lineName(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    return (eq < 0 ? line : line.left(eq)).trimmed();
}
}  // namespace

Database::Database(const QString& name) : name_(name) {
    auto [it, inserted] = registry().emplace(name.toLower(), this);
    if (!inserted) throw DbMisuse(QStringLiteral("database name already in use: %1").arg(name));
}

Database::~Database() {
    close();
    // Queries that still name this database find it gone at their next open.
    for (Query* q : queries_) q->database_ = nullptr;
    registry().erase(name_.toLower());
}

Database* Database::find(const QString& name) {
    auto it = registry().find(name.toLower());
    return it == registry().end() ? nullptr : it->second;
}

void Database::setParams(const QStringList& lines) {
    if (connected())
        throw DbMisuse(
            QStringLiteral("the parameter list of %1 cannot change while it is connected")
                .arg(name_));
    params_ = lines;
}

QString Database::param(const QString& name) const {
    for (const QString& line : params_) {
        if (lineName(line).compare(name, Qt::CaseInsensitive) != 0) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        return eq < 0 ? QString(QLatin1String("")) : line.mid(eq + 1);
    }
    return {};
}

void Database::open() {
    if (connected()) return;
    own_ = Connection::open(target_, login_);
    state_ = State::Own;
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // A refused role or a missing procedure leaves the database unconnected, so the next
            // query tries again instead of working in a half-prepared session.
            close();
            throw;
        }
    }
}

void Database::close() {
    for (Query* q : std::set<Query*>(queries_)) q->close();
    own_.reset();
    adopted_ = nullptr;
    state_ = State::NotConnected;
}

void Database::adopt(Connection* handle) {
    if (!Connection::isLive(handle))
        throw DbError(
            ErrorKind::Connection,
            QStringLiteral("O handle informado não é uma conexão aberta deste processo."));
    close();
    adopted_ = handle;
    state_ = State::Adopted;
}

Connection& Database::connection() {
    if (!connected()) open();
    return state_ == State::Adopted ? *adopted_ : *own_;
}

}  // namespace pdb

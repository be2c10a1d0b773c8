#pragma once
// A named database, as the module's queries refer to it ("Data_Base"). It either connects on its
// own, from its parameter list and the settings, or adopts a connection that a host opened.
// Names are matched without regard to case; there is one Database per name in the process.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>

#include "platform/db/Connection.h"
#include "platform/db/DataBaseName.h"

namespace pdb {

class Query;

class Database {
public:
    enum class State { NotConnected, Own, Adopted };

    explicit Database(const QString& name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under name (case-insensitive), or nullptr.
    static Database* find(const QString& name);

    const QString& name() const { return name_; }

    // The parameter list: name=value lines, names matched without regard to case.
    const QStringList& params() const { return params_; }
    // Refused (DbMisuse) while connected.
    void setParams(const QStringList& lines);
    // The value of the first line whose name matches, or a null QString.
    QString param(const QString& name) const;

    State state() const { return state_; }
    bool connected() const { return state_ != State::NotConnected; }

    // Where an own connection goes: "sqlite:FOLDER" or a PostgreSQL URI. Set by the owner
    // (from the settings) before the first query connects.
    void setTarget(const QString& target) { target_ = target; }
    const QString& target() const { return target_; }
    // Who logs in on an own connection (empty: the target's own login).
    void setLogin(const Login& login) { login_ = login; }

    // Connects on its own (nothing when already connected), then runs afterConnect.
    void open();
    // Closes every query that runs on this database, then ends an own connection or forgets an
    // adopted one (never closing it).
    void close();
    // Takes a host's open connection. Refused (DbError, kind Connection) when handle is not a live
    // connection of this process. Closes first when connected.
    void adopt(Connection* handle);

    // The connection in use; opens an own connection when not connected.
    Connection& connection();

    std::function<void(Database&)> afterConnect;

private:
    friend class Query;
    void attach(Query* q) { queries_.insert(q); }
    void detach(Query* q) { queries_.erase(q); }

    QString name_;
    QStringList params_;
    QString target_;
    Login login_;
    State state_ = State::NotConnected;
    std::unique_ptr<Connection> own_;
    Connection* adopted_ = nullptr;
    std::set<Query*> queries_;
};

}  // namespace pdb

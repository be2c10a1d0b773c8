#pragma once
// Session-private working tables on SQLite. Several processes may open one database folder at
// once (a scheduled run and a user), so NORVA.CLAUSULA_IN and NORVA.NORVA_SESSION are views over
// base tables filtered by a key that each connection draws when it opens: the process id and a
// random token. A new connection never matches rows an ended one left; the first write of a
// session deletes the rows of sessions that have ended: a live session holds a lock in the
// folder's lock file (norva.db-sessoes) from its first use of the key until it ends, and a
// session is ended when that lock is free, never by whether a process id is visible.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

namespace erp {

// One connection's session key; registered as live for as long as the object exists.
class SqliteSessionKey {
public:
    SqliteSessionKey();
    ~SqliteSessionKey();
    SqliteSessionKey(const SqliteSessionKey&) = delete;
    SqliteSessionKey& operator=(const SqliteSessionKey&) = delete;

    const QByteArray& text() const { return key_; }
    // True once per session: the first write cleans up after ended sessions.
    bool takeCleanup();

    // Takes the session's lock in the lock file of db's folder, once; false when it cannot.
    bool holdLock(sqlite3* db);

    // True when the session that wrote key has ended: not live in this process, and its lock in
    // lockFile (the descriptor of the folder's lock file; -1: unknown, so not ended) is free.
    static bool hasEnded(const QByteArray& key, int lockFile);

private:
    QByteArray key_;
    bool cleaned_ = false;
    int lockFile_ = -1;
};

// The DDL of the working tables on SQLite: per table a base table NAME_sessao with the session
// column, the view NAME over the session's rows, and the triggers that write through it.
QString sqliteSessionTablesScript();

// Registers "norva.chave_sessao"(), "norva.limpeza_pendente"() and "norva.sessao_encerrada"(k),
// which the views and triggers of the working tables call; user data: the connection's key.
int registerSessionFunctions(sqlite3* db, SqliteSessionKey* key);

}  // namespace erp

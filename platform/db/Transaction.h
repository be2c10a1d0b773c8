#pragma once
// One transaction on a connection: rolled back unless commit() was called, so an error leaves
// nothing half-written. Inside a transaction the caller already holds, it joins that one and
// leaves the outcome to the caller.

#include "platform/db/Connection.h"

namespace pdb {

class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c), open_(!c.inTransaction()) {
        // On SQLite the write lock is taken at once, waiting for it as long as needed: a
        // transaction that first read could not get it later while another session writes.
        if (open_)
            c_.executeNative(c_.engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                           : QStringLiteral("BEGIN"),
                             {});
    }
    ~Transaction() {
        if (open_ && c_.inTransaction()) {
            try {
                c_.executeNative(QStringLiteral("ROLLBACK"), {});
            } catch (...) {
                // The connection is gone; the engine has rolled back on its own.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        if (open_) c_.executeNative(QStringLiteral("COMMIT"), {});
        open_ = false;
    }

private:
    Connection& c_;
    bool open_;
};

}  // namespace pdb

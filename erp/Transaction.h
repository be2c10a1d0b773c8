#pragma once
// One transaction on a connection: rolled back unless commit() was called, so an error leaves
// nothing half-written.

#include "platform/db/Connection.h"

namespace erp {

class Transaction {
public:
    explicit Transaction(pdb::Connection& c) : c_(c) {
        c_.executeNative(QStringLiteral("BEGIN"), {});
    }
    ~Transaction() {
        if (open_) {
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
        c_.executeNative(QStringLiteral("COMMIT"), {});
        open_ = false;
    }

private:
    pdb::Connection& c_;
    bool open_ = true;
};

}  // namespace erp

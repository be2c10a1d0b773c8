#pragma once
// Inserts many rows into one table with multi-row INSERT statements and bound parameters, so a
// large demo database is written with few round trips.

#include <QStringList>
#include <vector>

#include "platform/db/Connection.h"

namespace erp {

class BulkInsert {
public:
    BulkInsert(pdb::Connection& c, const QString& table, const QStringList& columns);
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row, its values in the order of the columns.
    void add(std::vector<pdb::ParamValue> row);
    // Writes the rows not yet written; call once after the last add().
    void flush();

private:
    pdb::Connection& c_;
    QString head_;
    int columnCount_;
    int rowsPerStatement_;
    std::vector<std::vector<pdb::ParamValue>> pending_;
};

}  // namespace erp

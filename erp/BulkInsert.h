#pragma once
// Inserts many rows into one table at the speed each engine loads fastest: on SQLite one
// prepared statement stepped per row (inside the caller's transaction), on PostgreSQL COPY in
// chunks of a few megabytes. Memory stays bounded however many rows are added.

#include <sqlite3.h>

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "platform/db/Connection.h"

namespace erp {

class BulkInsert {
public:
    BulkInsert(pdb::Connection& c, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row, its values in the order of the columns.
    void add(const std::vector<pdb::ParamValue>& row);
    // Writes the rows not yet written; call once after the last add().
    void flush();

private:
    void addSqlite(const std::vector<pdb::ParamValue>& row);
    void addCopyRow(const std::vector<pdb::ParamValue>& row);
    void copyChunk();

    pdb::Connection& c_;
    QString table_;
    QStringList columns_;
    sqlite3_stmt* insert_ = nullptr;  // SQLite
    QByteArray copyBuffer_;           // PostgreSQL: rows in COPY text format not yet sent
};

}  // namespace erp

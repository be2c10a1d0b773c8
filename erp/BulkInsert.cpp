#include "erp/BulkInsert.h"

#include <stdexcept>

namespace erp {

namespace {
// Parameters per statement: well under the limits of both engines (SQLite 32766, libpq 65535).
constexpr int kParamsPerStatement = 250;
}  // namespace

BulkInsert::BulkInsert(pdb::Connection& c, const QString& table, const QStringList& columns)
    : c_(c),
      head_(QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(u','))),
      columnCount_(int(columns.size())),
      rowsPerStatement_(std::max(1, kParamsPerStatement / int(columns.size()))) {}

void BulkInsert::add(std::vector<pdb::ParamValue> row) {
    if (int(row.size()) != columnCount_)
        throw std::logic_error("BulkInsert: row size differs from the column count");
    pending_.push_back(std::move(row));
    if (int(pending_.size()) == rowsPerStatement_) flush();
}

void BulkInsert::flush() {
    if (pending_.empty()) return;
    QString sql = head_;
    pdb::ParamMap params;
    for (size_t r = 0; r < pending_.size(); ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (int col = 0; col < columnCount_; ++col) {
            const QString name = QStringLiteral("p%1_%2").arg(r).arg(col);
            sql += (col ? QStringLiteral(",:") : QStringLiteral(":")) + name;
            params.emplace(name, std::move(pending_[r][col]));
        }
        sql += u')';
    }
    pending_.clear();
    c_.executeNative(sql, params);
}

}  // namespace erp

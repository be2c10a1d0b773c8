#include "platform/reports/TableSource.h"

namespace rpt {

TableSource::TableSource(QStringList fields, std::vector<QVariantList> rows) {
    setRows(std::move(fields), std::move(rows));
}

void TableSource::setRows(QStringList fields, std::vector<QVariantList> rows) {
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    row_ = 0;
}

void TableSource::next() {
    if (!eof()) ++row_;
}

QVariant TableSource::value(const QString& field) const {
    if (eof()) return {};
    const int col = fields_.indexOf(field, 0);
    const int index = col >= 0
                          ? col
                          : int(std::find_if(fields_.begin(), fields_.end(),
                                             [&](const QString& f) {
                                                 return f.compare(field, Qt::CaseInsensitive) == 0;
                                             }) -
                                fields_.begin());
    const QVariantList& row = rows_[size_t(row_)];
    return index < row.size() ? row[index] : QVariant();
}

}  // namespace rpt

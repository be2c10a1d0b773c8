/*
 * Serves rows held in memory through a cursor index, row_, which runs from 0 up to the row count,
 * where eof holds. Reading at the end, with a negative index, or past the length of a short row
 * gives an invalid QVariant. setRows moves the cursor back to the first row.
 */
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

int TableSource::fieldIndex(const QString& field) const {
    const int exact = int(fields_.indexOf(field));
    // An exact match is tried first, so of two fields that differ only in case, the one spelled as
    // asked is found.
    if (exact >= 0) return exact;
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TableSource::value(const QString& field) const {
    return valueAt(fieldIndex(field));
}

QVariant TableSource::valueAt(int index) const {
    if (eof() || index < 0) return {};
    const QVariantList& row = rows_[size_t(row_)];
    return index < row.size() ? row[index] : QVariant();
}

}  // namespace rpt

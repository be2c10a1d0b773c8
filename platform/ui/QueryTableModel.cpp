/*
 * Shows a pdb::Query as a flat table model. The columns are the given GridColumn list or, when it
 * is empty, every field of the active query in order. An optional check column sits in front at
 * index 0 and shifts every other column by one. refresh resets the model, resolves each column's
 * field name to a field index and clears the checks; every setter calls it. Cells are read by
 * moving the query's cursor to the row and back.
 */
#include "platform/ui/QueryTableModel.h"

#include "platform/db/Query.h"

namespace pui {

void QueryTableModel::setQuery(pdb::Query* query) {
    query_ = query;
    refresh();
}

void QueryTableModel::setColumns(QList<GridColumn> columns) {
    columns_ = std::move(columns);
    refresh();
}

void QueryTableModel::setCheckColumn(bool on) {
    checkColumn_ = on;
    refresh();
}

QList<GridColumn> QueryTableModel::effectiveColumns() const {
    if (!columns_.isEmpty()) return columns_;
    QList<GridColumn> all;
    if (query_ && query_->active())
        for (int i = 0; i < query_->fieldCount(); ++i) all.append({query_->field(i).name(), {}, 0});
    return all;
}

int QueryTableModel::fieldIndex(const QString& name) const {
    if (!query_ || !query_->active()) return -1;
    for (int i = 0; i < query_->fieldCount(); ++i)
        if (query_->field(i).name().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void QueryTableModel::refresh() {
    beginResetModel();
    shown_ = effectiveColumns();
    fieldIndexes_.clear();
    for (const auto& c : shown_) fieldIndexes_.append(fieldIndex(c.fieldName));
    checked_.clear();
    endResetModel();
}

QString QueryTableModel::fieldNameAt(int column) const {
    // With the check column on, view column 1 is shown_[0]; a column out of range gives an empty
    // name.
    const int c = column - (checkColumn_ ? 1 : 0);
    return c >= 0 && c < shown_.size() ? shown_[c].fieldName : QString();
}

int QueryTableModel::widthAt(int column) const {
    const int c = column - (checkColumn_ ? 1 : 0);
    return c >= 0 && c < shown_.size() ? shown_[c].width : 0;
}

QList<int> QueryTableModel::checkedRows() const {
    QList<int> rows(checked_.begin(), checked_.end());
    // The checks are kept as a set, so the rows are sorted ascending here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void QueryTableModel::setChecked(int row, bool checked) {
    if (checked)
        checked_.insert(row);
    else
        checked_.remove(row);
    // The row is stored even with the check column off, but the view is told only when the column
    // is shown.
    if (checkColumn_) emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_ || !query_->active()) return 0;
    return query_->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return int(shown_.size()) + (checkColumn_ ? 1 : 0);
}

QString QueryTableModel::cellText(int row, int field) const {
    // The query has no accessor by row: visit the row and put its cursor back as it was, so
    // that code walking the query never notices the grid reading.
    pdb::Query& q = *query_;
    const int savedRow = q.recNo();
    const bool wasBof = q.bof();
    const bool wasEof = q.eof();
    q.moveTo(row);
    const QString text = q.field(field).asString();
    q.moveTo(savedRow);
    if (wasBof) q.first();  // bof only ever holds on the first row
    if (wasEof) q.next();   // eof only ever holds on the last row: next() sets it again
    return text;
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !query_ || !query_->active()) return {};
    if (checkColumn_ && index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return checked_.contains(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    const int field = fieldIndexes_.value(index.column() - (checkColumn_ ? 1 : 0), -1);
    if (field < 0) return {};
    return cellText(index.row(), field);
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkColumn_ || index.column() != 0 || role != Qt::CheckStateRole) return false;
    // Qt::Checked checks the row; any other state, partial included, unchecks it.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (checkColumn_ && section == 0) return QString();
    const int c = section - (checkColumn_ ? 1 : 0);
    if (c < 0 || c >= shown_.size()) return {};
    // An empty title shows the field name instead.
    return shown_[c].title.isEmpty() ? shown_[c].fieldName : shown_[c].title;
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the check column is user-checkable; no cell is editable.
    if (checkColumn_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace pui

#pragma once
// A read-only table over the rows a pdb::Query holds in memory. Cells are read when the view
// asks for them, so a large result is never copied into widgets. Optionally a first column of
// check boxes that belong to the model, not to the query.

#include <QAbstractTableModel>
#include <QSet>

namespace pdb {
class Query;
}

namespace pui {

struct GridColumn {
    QString fieldName;
    QString title;  // the field name when empty
    int width = 0;  // pixels; 0 keeps the view's default
};

class QueryTableModel : public QAbstractTableModel {
public:
    explicit QueryTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setQuery(pdb::Query* query);
    pdb::Query* query() const { return query_; }
    // Without columns every field of the result is shown under its own name.
    void setColumns(QList<GridColumn> columns);
    void setCheckColumn(bool on);
    bool hasCheckColumn() const { return checkColumn_; }

    // Re-reads the query (after it was opened, closed or re-run); check marks are cleared.
    void refresh();

    // The field shown in a view column; empty for the check column.
    QString fieldNameAt(int column) const;
    int widthAt(int column) const;
    QList<int> checkedRows() const;
    void setChecked(int row, bool checked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<GridColumn> effectiveColumns() const;
    QString cellText(int row, int field) const;
    int fieldIndex(const QString& name) const;

    pdb::Query* query_ = nullptr;
    QList<GridColumn> columns_;
    QList<GridColumn> shown_;  // columns_ or, without them, every field
    QList<int> fieldIndexes_;  // result column of each shown column, -1 when missing
    bool checkColumn_ = false;
    QSet<int> checked_;
};

}  // namespace pui

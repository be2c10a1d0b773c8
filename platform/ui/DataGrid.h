#pragma once
// The read-only data grid of lookups, consult windows and listings: the rows of a pdb::Query
// with titles, title clicks, the current row following the query's, optional multiple
// selection, an optional check-box column and an optional footer with the row count. The rows
// are shown by view(), a QTableView that takes the focus for the grid.

#include <QTableView>
#include <QWidget>

#include "platform/ui/QueryTableModel.h"

class QLabel;

namespace pui {

class DataGrid : public QWidget {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setQuery(pdb::Query* query) {
        model_->setQuery(query);
        afterRefresh();
    }
    pdb::Query* query() const { return model_->query(); }
    void setColumns(QList<GridColumn> columns) {
        model_->setColumns(std::move(columns));
        afterRefresh();
    }
    QueryTableModel* tableModel() const { return model_; }
    QTableView* view() const { return view_; }

    // Re-reads the query after it was opened, closed or re-run.
    void refresh();
    // Makes the grid's current row the query's current row.
    void followQuery();

    QString fieldNameAt(int column) const { return model_->fieldNameAt(column); }

    void setMultiSelect(bool on);
    QList<int> selectedRows() const;

    void setCheckColumn(bool on) {
        model_->setCheckColumn(on);
        afterRefresh();
    }
    QList<int> checkedRows() const { return model_->checkedRows(); }

    // A footer under the rows showing their count in a display format: literal text followed by
    // a number pattern, as in "Total:,0" (a "," asks for thousands separators, zeros after a "."
    // for decimals). An empty format hides the footer.
    void setFooterFormat(const QString& format);
    QString footerText() const;
    static QString formatCount(const QString& format, double value);

signals:
    void titleClicked(int column);

private:
    void afterRefresh();
    void currentRowChanged(const QModelIndex& current);

    QueryTableModel* model_;
    QTableView* view_;
    QLabel* footer_;
    QString footerFormat_;
};

}  // namespace pui

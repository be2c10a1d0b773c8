#pragma once
// The read-only data grid of lookups, consult windows and listings: the rows of a pdb::Query
// with titles, title clicks, the current row following the query's (marked by a row indicator and
// a highlight), optional multiple selection, an optional check-box column and an optional footer
// with the row count. Columns without a width of their own are sized to the rows on screen, the
// widest of them taking the room left; the user may resize them. The rows are shown by view(), a
// QTableView that takes the focus for the grid.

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
    // Sizes the columns without a width of their own to their titles and the rows on screen; the
    // widest of them takes what is left of the grid's width. Done after every refresh and when
    // the grid is resized, until the user resizes a column himself.
    void fitColumns();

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void afterRefresh();
    void currentRowChanged(const QModelIndex& current);

    QueryTableModel* model_;
    QTableView* view_;
    QLabel* footer_;
    QString footerFormat_;
    bool fitting_ = false;    // the grid itself is sizing the columns
    bool userSized_ = false;  // the user resized a column since the last refresh
};

}  // namespace pui

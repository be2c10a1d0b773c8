#pragma once
// What the lookup dialogs share: the grid over the dialog's query, the search panel (column list,
// operator list, case modes, search box) with the search condition as a bound parameter, the
// title-click sort, the tool bar's OK and Cancel, the context menus with their keys (F3, Enter,
// Esc; Enter in the search box searches) and the focus when shown. Each dialog builds its own
// layout and hands its controls over with bindControls().

#include <QDialog>
#include <QHash>
#include <QVariant>

#include "lookup/LookupStatement.h"
#include "platform/db/Query.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace pui {
class DataGrid;
}

namespace lookup {

class LookupDialog : public QDialog {
    Q_OBJECT

public:
    // Public fields of the family that the dialogs themselves never read.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    QMenu* PopupMenu1 =
        nullptr;  // window and grid: "&Localizar" (F3), "OK" (Enter), "Cancela" (Esc)
    QMenu* PopupMenu2 = nullptr;  // search box: "Localizar" (Enter)
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QAction* Localizar1 = nullptr;

    // Handlers shared by the family; a derived dialog's override calls the inherited one where
    // it adds to it.
    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void B_LocalizaClick(QObject* sender) = 0;
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void DBGrid1TitleClick(int column);
    virtual void FormShow(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void Localizar1Click(QObject* sender);
    virtual void Word_SearchChange(QObject* sender);

    // The condition after the column expression; the value goes to the statement as a bound
    // parameter when the search runs.
    QString Predicado(const QString& operador, const QString& valor);

    pdb::Query& dialogQuery() { return query_; }

protected:
    explicit LookupDialog(QWidget* parent = nullptr);

    struct Controls {
        QAbstractButton* ok = nullptr;
        QAbstractButton* cancel = nullptr;
        QAbstractButton* search = nullptr;  // B_Localiza or B_Pesquisa
        QWidget* searchPanel = nullptr;
        QComboBox* columns = nullptr;    // may be absent (the oldest dialog)
        QComboBox* operators = nullptr;  // may be absent
        QLineEdit* word = nullptr;
        QRadioButton* upper = nullptr;  // may be absent
        QRadioButton* lower = nullptr;
        QRadioButton* identical = nullptr;
        pui::DataGrid* grid = nullptr;
        QWidget* menuOwner = nullptr;  // where PopupMenu2 opens; the search box by default
    };
    // Binds the handlers, puts the query on the grid and builds the context menus.
    void bindControls(const Controls& controls, const QStringList& operatorItems);
    const Controls& controls() const { return c_; }

    // Closes the query when an Open ends, however it ends.
    struct CloseQueryAtEnd {
        LookupDialog& dialog;
        ~CloseQueryAtEnd() { dialog.closeQuery(); }
    };
    // The start of an Open: the statement lines, the query opened, the search panel set up (or
    // hidden).
    void prepareOpen(const QStringList& lines, bool wordSearch, int defaultField,
                     int defaultOperator, bool removeRowid = true);
    // Opens the query and shows its rows from the first one.
    void openQuery();
    // Closes the query and empties the grid.
    void closeQuery();
    // After every open: a dialog may hide columns.
    virtual void afterOpen() {}

    // Fills the column list with the result's names, preselects defaultField (1-based) and, with
    // removeRowid, leaves out a ROWID column. Selects operator defaultOperator (1-based).
    void fillSearchLists(int defaultField, int defaultOperator, bool removeRowid);
    // Shows or hides the search panel, the search button and the menu item.
    void showSearchPanel(bool visible);

    CaseMode caseMode() const;
    // Writes the search line for the column, operator and case mode chosen and the typed text
    // into lines, and binds the value once the lines are the query's statement.
    void applySearch(QStringList& lines);
    void bindSearchValue();
    // Opens the query with the current search line and counts its rows, up to two: one row
    // confirms the dialog; two or more go back to the first row and end the handler silently.
    void confirmSingleRow();
    // The search of the dialogs that confirm a single row: search line, open, row count.
    void searchAndConfirm();
    // Sorts by a grid column: everything from the ORDER BY marker on becomes one ascending order.
    void sortByColumn(int column);

    void setCurrentRow(int row);
    int currentRow() const;
    // The value of result column index (0-based) of the current row; DbMisuse for a bad index.
    QVariant currentValue(int index) const;
    // Hides the grid columns named ROWID.
    void hideRowidColumns();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    pdb::Query query_;
    QString searchValue_;
    bool confirmedBySearch_ = false;
    // Names and types of the columns of the last successful open.
    QHash<QString, pdb::FieldType> fieldTypes_;

private:
    Controls c_;
};

}  // namespace lookup

/*
 * Provides the common base of the lookup dialogs. It owns the query the grid shows and wires the
 * bound buttons, grid, search box and popup menus to handlers the dialogs can override. It also
 * turns the search controls into statement lines. Every open goes through openQuery, which records
 * the result's column names and types in fieldTypes_, and applySearch later accepts only those
 * names. A search edits the statement lines, binds the saved search value as a parameter and
 * reopens the query. confirmSingleRow then closes the dialog with OK when exactly one row matched.
 */
#include "lookup/LookupDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/RadioGroups.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/TextFit.h"

namespace lookup {

namespace {

// Return, or the keypad's Enter, which comes with the keypad modifier.
bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool withoutModifiers(const QKeyEvent* event) {
    // The keypad modifier is masked out, so keypad Enter counts as unmodified while Shift or Ctrl
    // with Return does not.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

LookupDialog::LookupDialog(QWidget* parent) : QDialog(parent) {}

void LookupDialog::bindControls(const Controls& controls, const QStringList& operatorItems) {
    // Every handler below reads c_, so bindControls must run before the dialog is shown or any
    // signal fires.
    c_ = controls;
    pui::DataGrid* grid = c_.grid;
    grid->setQuery(&query_);
    QTableView* view = grid->view();
    QFont titleFont = view->horizontalHeader()->font();
    titleFont.setBold(true);
    view->horizontalHeader()->setFont(titleFont);
    // Rows are four pixels taller than the view's font.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);

    pui::connectGuarded(grid, &pui::DataGrid::titleClicked, this,
                        [this](int column) { DBGrid1TitleClick(column); });
    pui::connectGuarded(view, &QTableView::doubleClicked, this,
                        [this, grid] { DBGrid1DblClick(grid); });

    pui::connectGuarded(c_.ok, &QAbstractButton::clicked, this, [this] { B_OKClick(c_.ok); });
    pui::connectGuarded(c_.cancel, &QAbstractButton::clicked, this,
                        [this] { B_CancelaClick(c_.cancel); });
    pui::connectGuarded(c_.search, &QAbstractButton::clicked, this,
                        [this] { B_LocalizaClick(c_.search); });
    pui::connectGuarded(c_.word, &QLineEdit::textChanged, this,
                        [this] { Word_SearchChange(c_.word); });
    // The filter sees the search box's keys first, so Enter there searches instead of reaching
    // keyPressEvent as OK.
    c_.word->installEventFilter(this);
    // The operator list may be absent, as in a dialog that binds none.
    if (c_.operators) {
        c_.operators->clear();
        c_.operators->addItems(operatorItems);
    }

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Localizar"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setShortcut(Qt::Key_Escape);
    // F3 acts from every control; Enter and Esc are routed by keyPressEvent, since the search box
    // has its own Enter.
    addAction(Pesquisar1);
    pui::connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(this); });
    pui::connectGuarded(OK1, &QAction::triggered, this, [this] { OK1Click(this); });
    pui::connectGuarded(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(this); });

    PopupMenu2 = new QMenu(this);
    Localizar1 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    Localizar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    pui::connectGuarded(Localizar1, &QAction::triggered, this,
                        [this] { Localizar1Click(Localizar1); });

    auto popupOn = [](QWidget* widget, QMenu* menu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
    };
    popupOn(this, PopupMenu1);
    popupOn(view, PopupMenu1);
    // The Localizar menu goes on the bound menu owner when there is one, otherwise on the search
    // box.
    popupOn(c_.menuOwner ? c_.menuOwner : c_.word, PopupMenu2);
    pui::setUpRadioGroups(this);
    pui::fitTextsToControls(this);
}

// ---- Handlers -------------------------------------------------------------------------------

void LookupDialog::B_OKClick(QObject*) {
    done(QDialog::Accepted);
}

void LookupDialog::B_CancelaClick(QObject*) {
    done(QDialog::Rejected);
}

void LookupDialog::DBGrid1DblClick(QObject*) {
    B_OKClick(c_.ok);
}

void LookupDialog::DBGrid1TitleClick(int column) {
    sortByColumn(column);
}

void LookupDialog::OK1Click(QObject*) {
    B_OKClick(c_.ok);
}

void LookupDialog::Cancela1Click(QObject*) {
    B_CancelaClick(c_.cancel);
}

// A click runs the handler even when the button is disabled, as the menu keys expect.
void LookupDialog::Pesquisar1Click(QObject*) {
    B_LocalizaClick(c_.search);
}

void LookupDialog::Localizar1Click(QObject*) {
    B_LocalizaClick(c_.search);
    c_.grid->setFocus();
}

void LookupDialog::Word_SearchChange(QObject*) {
    // The search button is disabled while the box is empty; dialogs that keep it enabled override
    // this.
    c_.search->setEnabled(!c_.word->text().isEmpty());
}

void LookupDialog::FormShow(QObject*) {
    // isVisibleTo checks the panel's own visibility relative to the dialog, independent of whether
    // the dialog itself is on screen yet.
    if (c_.searchPanel->isVisibleTo(this)) {
        c_.word->setFocus();
        c_.word->selectAll();
    } else {
        c_.grid->setFocus();
    }
}

// ---- Query and grid -------------------------------------------------------------------------

void LookupDialog::prepareOpen(const QStringList& lines, bool wordSearch, int defaultField,
                               int defaultOperator, bool removeRowid) {
    // The order matters: the query is opened first, because the search lists are filled from its
    // fields.
    closeQuery();
    query_.sql() = lines;
    openQuery();
    showSearchPanel(wordSearch);
    if (wordSearch) fillSearchLists(defaultField, defaultOperator, removeRowid);
    // Cleared so that a search confirmed during an earlier Open does not carry over.
    confirmedBySearch_ = false;
}

void LookupDialog::openQuery() {
    try {
        query_.open();
    } catch (...) {
        // On failure, the grid is refreshed to show the closed query and the error is rethrown to
        // the caller.
        c_.grid->refresh();
        throw;
    }
    fieldTypes_.clear();
    for (int c = 0; c < query_.fieldCount(); ++c)
        fieldTypes_.insert(query_.field(c).name(), query_.field(c).type());
    c_.grid->refresh();
    // The afterOpen hook runs before the columns are fitted, so columns a dialog hides there are
    // left out of the fitting.
    afterOpen();
    c_.grid->fitColumns();  // the columns a dialog hid take no room
    // A new result starts with nothing selected, on its first row.
    c_.grid->view()->clearSelection();
    // On an empty result this does nothing, since setCurrentRow ignores rows out of range.
    setCurrentRow(0);
}

void LookupDialog::closeQuery() {
    query_.close();
    c_.grid->refresh();
}

void LookupDialog::setCurrentRow(int row) {
    // Rows count from 0; a closed query or an out-of-range row leaves everything as it was.
    if (!query_.active() || row < 0 || row >= query_.recordCount()) return;
    query_.moveTo(row);
    QTableView* view = c_.grid->view();
    const int columns = view->model()->columnCount();
    // Keeps the current column (0 when there is none) and skips hidden columns to the right,
    // stopping at the last one. A hidden ROWID at column 0 therefore puts the cursor on column 1.
    int column = std::max(view->currentIndex().column(), 0);
    while (column < columns - 1 && view->isColumnHidden(column)) ++column;
    // Moving the current row selects nothing, so a multiple selection stays as the user left it.
    const QModelIndex current = view->model()->index(row, column);
    view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view->scrollTo(current);
}

int LookupDialog::currentRow() const {
    // Gives -1 when the query is closed.
    return query_.active() ? query_.recNo() : -1;
}

QVariant LookupDialog::currentValue(int index) const {
    // The index counts from 0; callers pass ResultField - 1.
    return query_.field(index).asVariant();
}

void LookupDialog::hideRowidColumns() {
    QTableView* view = c_.grid->view();
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (c_.grid->fieldNameAt(c).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
            view->setColumnHidden(c, true);
}

void LookupDialog::showSearchPanel(bool visible) {
    c_.search->setVisible(visible);
    c_.searchPanel->setVisible(visible);
    Pesquisar1->setEnabled(visible);
}

void LookupDialog::fillSearchLists(int defaultField, int defaultOperator, bool removeRowid) {
    QStringList names;
    for (int c = 0; c < query_.fieldCount(); ++c) names << query_.field(c).name();
    c_.columns->clear();
    c_.columns->addItems(names);
    // defaultField counts from 1 and is set before the ROWID entry is removed; only the last ROWID
    // entry in the list is removed.
    c_.columns->setCurrentIndex(defaultField - 1);
    if (removeRowid) {
        for (int i = int(names.size()) - 1; i >= 0; --i) {
            if (names[i].compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) {
                c_.columns->removeItem(i);
                break;
            }
        }
    }
    // defaultOperator counts from 1.
    c_.operators->setCurrentIndex(defaultOperator - 1);
}

CaseMode LookupDialog::caseMode() const {
    if (c_.lower && c_.lower->isChecked()) return CaseMode::Lower;
    if (c_.identical && c_.identical->isChecked()) return CaseMode::Identical;
    // Upper is the default when neither the lower-case button nor the identical button is bound
    // and checked.
    return CaseMode::Upper;
}

void LookupDialog::applySearch(QStringList& lines) {
    const QString column = c_.columns->currentText();
    const QString operatorItem = c_.operators->currentText();
    // Only a name of the result's own columns gets into the statement.
    if (!fieldTypes_.contains(column))
        throw pdb::DbMisuse(QStringLiteral("Field '%1' not found").arg(column));
    const pdb::FieldType type = fieldTypes_.value(column);
    const CaseMode mode = caseMode();
    const Predicate p = predicate(operatorItem, caseValue(c_.word->text(), mode));
    // The value is kept apart from the SQL text and bound later by bindSearchValue, once the
    // statement lines are set.
    searchValue_ = p.value;
    setSearchLine(lines, columnExpression(column, mode, type, operatorItem) + u' ' + p.sql);
}

void LookupDialog::bindSearchValue() {
    query_.paramByName(kSearchParam).setText(searchValue_);
}

void LookupDialog::confirmSingleRow() {
    bindSearchValue();
    openQuery();
    // Capped at 2 because only zero, one, or more than one matter here.
    const int rows = std::min(query_.recordCount(), 2);
    if (rows == 1) {
        confirmedBySearch_ = true;
        // Exactly one row: it is marked as confirmed by the search, and the dialog is accepted.
        B_OKClick(c_.ok);
    } else if (rows >= 2) {
        setCurrentRow(0);
        // Two or more rows: the first row becomes current and the handler ends through
        // abortSilently. With zero rows the dialog simply stays open on the empty grid.
        pui::abortSilently();
    }
}

QString LookupDialog::Predicado(const QString& operador, const QString& valor) {
    const Predicate p = predicate(operador, valor);
    // Like applySearch, this keeps the value for bindSearchValue and returns only the SQL part.
    searchValue_ = p.value;
    return p.sql;
}

void LookupDialog::searchAndConfirm() {
    pui::HourglassCursor hourglass;
    applySearch(query_.sql());
    confirmSingleRow();
}

void LookupDialog::sortByColumn(int column) {
    pui::HourglassCursor hourglass;
    const QString field = c_.grid->fieldNameAt(column);
    if (field.isEmpty()) return;  // the check-box column
    // setOrderLine edits the query's statement lines in place before the reopen.
    setOrderLine(query_.sql(), field);
    openQuery();
}

// ---- Keys and show --------------------------------------------------------------------------

void LookupDialog::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event) && withoutModifiers(event)) {
        // Enter and Esc without modifiers are taken here before QDialog, whose own handling would
        // go to a default button or reject directly.
        pui::guarded(this, [this] { OK1Click(this); });
        return;
    }
    if (event->key() == Qt::Key_Escape && withoutModifiers(event)) {
        pui::guarded(this, [this] { Cancela1Click(this); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c_.word && event->type() == QEvent::KeyPress &&
        isEnter(static_cast<QKeyEvent*>(event))) {
        // Any Enter in the search box runs the search and then moves focus to the grid.
        pui::guarded(c_.word, [this] { Localizar1Click(c_.word); });
        // Returning true keeps the key from the line edit and from the dialog, so it never also
        // acts as OK.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LookupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base show runs first, so FormShow sets focus on a dialog that is already visible.
    pui::guarded(this, [this] { FormShow(this); });
}

}  // namespace lookup

/*
 * Runs the lookup for report windows from the settings in parametrosPesquisa, which are cleared
 * after every Open and every close that is not OK. Open wraps the caller's statement as a derived
 * table T, trims the search column list, and after OK reads one column of the current row or of
 * the checked rows. Each search rebuilds the statement from that wrapper and adds the column
 * search. When an active flag column is known, it also adds a condition chosen by the two check
 * boxes. setUpGrid runs after each open to lay out the columns, hide the flag and restore checks
 * from SEL; the delegate then colours each row from that hidden flag.
 */
#include "lookup/C_PesquisaGlobal5Report.h"

#include <QHeaderView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>

#include "framework/SpeedButtons.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBox.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// With multiple selection, a result column of this name is kept out of the grid, and its value "1"
// checks the row on open.
const QString kSel = QStringLiteral("SEL");
// At most nine result columns are shown; the active flag column is added after them.
constexpr int kDataColumns = 9;

// Draws a row's text in the colour the dialog gives it.
class RowColourDelegate : public QStyledItemDelegate {
public:
    RowColourDelegate(TF_PesquisaGlobal5Report* dialog)
        : QStyledItemDelegate(dialog), dialog_(dialog) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base options are filled first, so the colour set here overrides the palette's text
        // colour.
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor colour = dialog_->rowTextColour(index.row());
        // An invalid colour leaves the palette's own text colour in place.
        if (colour.isValid()) option->palette.setColor(QPalette::Text, colour);
    }

private:
    TF_PesquisaGlobal5Report* dialog_;
};

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : LookupDialog(parent) {
    setupUi(this);
    styleSpeedButtons(ToolBar2);
    styleSpeedButtons(pnlMultiplasSelecao);
    bindControls({B_OK, B_Cancela, B_Localiza, Panel1, ComboBox1, ComboBox2, Word_Search, nullptr,
                  nullptr, nullptr, cxGrid1, nullptr},
                 lookup::searchOperators());
    QTableView* view = cxGrid1->view();
    view->setItemDelegate(new RowColourDelegate(this));
    QPalette palette = view->palette();
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    view->setPalette(palette);
    pui::connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this,
                        [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
    pui::connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this,
                        [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    pui::connectGuarded(b_InverterSelecao, &QToolButton::clicked, this,
                        [this] { b_InverterSelecaoClick(b_InverterSelecao); });
    pui::connectGuarded(chkAtivos, &QCheckBox::clicked, this,
                        [this] { chkAtivosClick(chkAtivos); });
    pui::connectGuarded(chkInativos, &QCheckBox::clicked, this,
                        [this] { chkInativosClick(chkInativos); });
    // Resets the search settings at construction, as after every Open.
    FormCreate(this);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*) {
    parametrosPesquisa = {};
}

void TF_PesquisaGlobal5Report::done(int result) {
    // FormCloseQuery runs before the base closes the dialog, so Cancel, Esc and any other rejected
    // close all clear the settings.
    FormCloseQuery(this, result);
    LookupDialog::done(result);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, int result) {
    if (result != QDialog::Accepted) parametrosPesquisa = {};
}

QStringList TF_PesquisaGlobal5Report::baseLines() const {
    // Every search starts again from these lines, so earlier search and flag conditions never
    // accumulate.
    return lookup::wrappedLines(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                                QStringLiteral(") T "));
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> result;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        multi_ = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi_);
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());

        CloseQueryAtEnd closeAtEnd{*this};
        // The search panel is always shown and the first column preselected. The caller's
        // DefaultField is applied only after the list is trimmed below.
        prepareOpen(baseLines(), true, 1, p.DefaultOperator.toInt());
        // The search lists offer every column but SEL and the active flag.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            const QString name = ComboBox1->itemText(i).toUpper();
            // Removing from the end keeps the indices of the items not yet checked valid.
            if (name == p.nomeCampoAtivo || (multi_ && name == kSel)) ComboBox1->removeItem(i);
        }
        // DefaultField counts from 1 in the trimmed list. With result columns SEL, CODIGO, NOME,
        // ATIVO and multiple selection, the list is CODIGO, NOME, so 2 selects NOME.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        // A cancel skips the reset at the end, because done has already cleared the settings.
        if (exec() != QDialog::Accepted) return result;

        result = QStringList();
        // ResultField does not count SEL, so with multiple selection it is used without lowering.
        // ResultField 1 reads field index 1 with multiple selection and index 0 without it.
        const int column = multi_ ? p.ResultField.toInt() : p.ResultField.toInt() - 1;
        if (!multi_) {
            result->append(Query.field(column).asString());
        } else if (Query.recordCount() == 1) {
            Query.first();
            result->append(Query.field(column).asString());
        } else {
            // Otherwise only checked rows are returned, in the order checkedRows gives; with
            // nothing checked the result is an empty list, not none.
            for (int row : cxGrid1->checkedRows()) {
                Query.moveTo(row);
                result->append(Query.field(column).asString());
            }
        }
    } catch (...) {
        // Swallowed: the caller gets what was gathered.
    }
    // Reached after success and after a swallowed error alike.
    parametrosPesquisa = {};
    return result;
}

void TF_PesquisaGlobal5Report::afterOpen() {
    setUpGrid();
}

// The grid shows the result's columns (SEL under the check boxes with multiple selection) up to
// nine, and the active flag as a hidden last column that the drawing reads.
void TF_PesquisaGlobal5Report::setUpGrid() {
    QList<pui::GridColumn> columns;
    int selField = -1;
    // Cleared first, so a result without the flag column hides nothing and draws no flag.
    activeField_.clear();
    for (int c = 0; c < Query.fieldCount(); ++c) {
        const QString name = Query.field(c).name();
        if (multi_ && name.toUpper() == kSel) {
            selField = c;
        } else if (!parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
                   name.toUpper() == parametrosPesquisa.nomeCampoAtivo) {
            activeField_ = name;
        } else if (columns.size() < kDataColumns) {
            columns.append({name, {}, 0});
        }
    }
    if (!activeField_.isEmpty()) columns.append({activeField_, {}, 0});
    cxGrid1->setCheckColumn(multi_);
    cxGrid1->setColumns(columns);
    QTableView* view = cxGrid1->view();
    // The view index counts the check column when there is one. With multiple selection, three
    // data columns plus the flag put the flag at view column 4.
    activeColumn_ = activeField_.isEmpty() ? -1 : int(columns.size()) - 1 + (multi_ ? 1 : 0);
    if (activeColumn_ >= 0) view->setColumnHidden(activeColumn_, true);
    // However many columns there are, each is as wide as its contents on screen (the grid's own
    // fitting): spreading a few columns evenly over the width cut the descriptions short.
    if (multi_ && selField >= 0) {
        // Walks every row to copy SEL into the checks, then returns to the first row.
        for (int row = 0; row < Query.recordCount(); ++row) {
            Query.moveTo(row);
            if (Query.field(selField).asString() == QLatin1String("1"))
                cxGrid1->tableModel()->setChecked(row, true);
        }
        Query.first();
    }
}

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    Word_Search->setFocus();
    Word_Search->selectAll();
    // setChecked does not emit clicked, so resetting the boxes here starts no search of its own.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // After the window is up, so that a search that confirms can close it.
    QTimer::singleShot(0, this, [this] { pui::guarded(this, [this] { B_LocalizaClick(this); }); });
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
    const bool activePanel = pnlAtivo->isVisibleTo(this);
    // With the flag panel shown, at least one state must be chosen; the grid keeps its current
    // rows.
    if (activePanel && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        pui::showMessage(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                         pui::MessageIcon::Information);
        return;
    }
    pui::HourglassCursor hourglass;
    QStringList lines = baseLines();
    applySearch(lines);
    if (activePanel) {
        // Only a column of the result's own goes into the condition, quoted.
        QString field;
        // fieldTypes_ holds the names from the last opened result. The flag column is matched
        // there in any case of letters, and DbMisuse is thrown when it is absent.
        for (const QString& name : fieldTypes_.keys())
            if (name.toUpper() == parametrosPesquisa.nomeCampoAtivo) field = name;
        if (field.isEmpty())
            throw pdb::DbMisuse(
                QStringLiteral("Field '%1' not found").arg(parametrosPesquisa.nomeCampoAtivo));
        // Only one box checked filters on 1 or 0; both checked add an empty line and so no
        // condition.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            lines << QStringLiteral(" AND ") + lookup::quoteName(field) + QStringLiteral(" = 1 ");
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            lines << QStringLiteral(" AND ") + lookup::quoteName(field) + QStringLiteral(" = 0 ");
        else
            lines << QString();
    }
    // The statement is replaced whole before confirmSingleRow binds the search value and reopens
    // it.
    Query.sql() = lines;
    confirmSingleRow();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*) {
    if (!Query.active() || Query.isEmpty()) return;
    // The double-clicked row is checked before OK, so it is among the returned texts.
    if (multi_) cxGrid1->tableModel()->setChecked(Query.recNo(), true);
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5Report::markRows(const std::function<bool(bool marked)>& mark) {
    if (!Query.active() || Query.isEmpty()) return;
    const int current = Query.recNo();
    // The checks are read once before any change, so the callback sees each row's state as it was.
    const QList<int> list = cxGrid1->checkedRows();
    const QSet<int> checked(list.begin(), list.end());
    for (int row = 0; row < Query.recordCount(); ++row)
        cxGrid1->tableModel()->setChecked(row, mark(checked.contains(row)));
    // The row that was current before the loop is made current again.
    setCurrentRow(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
    markRows([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
    markRows([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
    // Example: with rows 0 and 2 checked out of four, rows 1 and 3 end up checked.
    markRows([](bool marked) { return !marked; });
}

QString TF_PesquisaGlobal5Report::activeFlag(int row) const {
    // Gives an empty string when the result has no flag column.
    if (activeColumn_ < 0) return {};
    return cxGrid1->view()->model()->index(row, activeColumn_).data().toString();
}

QColor TF_PesquisaGlobal5Report::rowTextColour(int row) const {
    // While the flag panel is shown, any row whose flag is not exactly "1" is red, including an
    // empty flag. Rows are black when the panel is hidden.
    if (pnlAtivo->isVisibleTo(this) && activeFlag(row) != QLatin1String("1")) return Qt::red;
    return Qt::black;
}

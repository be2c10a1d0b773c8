/*
 * Runs the lookup whose grid allows several selected rows and returns one column of the selection
 * as texts. The selection is read from the grid after OK. When a search confirmed its single match
 * and nothing is selected, the current row is used instead.
 */
#include "lookup/C_PesquisaMultiplaSelecao5.h"

#include <QTableView>

#include "framework/SpeedButtons.h"
#include "platform/ui/Guard.h"

TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5 = nullptr;

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget* parent) : LookupDialog(parent) {
    setupUi(this);
    styleSpeedButtons(ToolBar2);
    bindControls({B_OK, B_Cancela, B_Localiza, Panel1, ComboBox1, ComboBox2, Word_Search,
                  RadioMaiuscula, RadioMinuscula, RadioIdentico, DBGrid1, nullptr},
                 lookup::searchOperators());
    DBGrid1->setMultiSelect(true);
    pui::connectGuarded(B_SelecionarTudo, &QToolButton::clicked, this,
                        [this] { B_SelecionarTudoClick(B_SelecionarTudo); });
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString& SQL, int ResultField,
                                                             int DefaultField, int DefaultOperator,
                                                             pgStyleMultiplaSelecao Style,
                                                             const QString& OrderField) {
    CloseQueryAtEnd closeAtEnd{*this};
    prepareOpen(lookup::lookupLines(SQL, OrderField), Style == pgWordSearchMultiplaSelecao,
                DefaultField, DefaultOperator);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // ResultField counts from 1.
    return selectedTexts(ResultField - 1);
}

QStringList TF_PesquisaMultiplaSelecao5::selectedTexts(int column) {
    const QList<int> rows = DBGrid1->selectedRows();
    QStringList texts;
    // confirmedBySearch_ is set by confirmSingleRow and cleared by prepareOpen, so this case
    // covers only a search made within this Open.
    if (rows.isEmpty() && confirmedBySearch_) {
        texts << QueryConsulta.field(column).asString();
        return texts;
    }
    // Each selected row is visited by moving the query to it, which leaves the query on the last
    // one.
    for (int row : rows) {
        QueryConsulta.moveTo(row);
        texts << QueryConsulta.field(column).asString();
    }
    return texts;
}

void TF_PesquisaMultiplaSelecao5::B_LocalizaClick(QObject*) {
    searchAndConfirm();
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick(QObject*) {
    if (!QueryConsulta.active() || QueryConsulta.isEmpty()) return;
    DBGrid1->view()->selectAll();
    // setCurrentRow moves without touching the selection, so every row stays selected and the last
    // one becomes current.
    setCurrentRow(QueryConsulta.recordCount() - 1);
}

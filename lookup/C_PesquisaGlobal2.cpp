/*
 * Shows a caller's statement with the column, operator and case controls of the shared lookup
 * base; a search narrows the rows but always leaves the choice to the user.
 */
#include "lookup/C_PesquisaGlobal2.h"

#include "framework/SpeedButtons.h"
#include "platform/ui/HourglassCursor.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : LookupDialog(parent) {
    setupUi(this);
    styleSpeedButtons(ToolBar2);
    bindControls({B_OK, B_Cancela, B_Pesquisa, Panel1, ComboBox1, ComboBox2, Word_Search,
                  RadioMaiuscula, RadioMinuscula, RadioIdentico, DBGrid1, Panel1},
                 lookup::searchOperatorsOlder());
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    CloseQueryAtEnd closeAtEnd{*this};
    // No order column is passed, and false keeps any ROWID entry in the search column list.
    prepareOpen(lookup::lookupLines(SQL), Style == pgWordSearch, DefaultField, DefaultOperator,
                false);
    if (exec() != QDialog::Accepted) return {};
    return currentValue(ResultField - 1);
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    // Focus moves to the search box only when the box is both shown and enabled.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_LocalizaClick(QObject*) {
    pui::HourglassCursor hourglass;
    // Unlike searchAndConfirm, this reopens without confirmSingleRow, so a single matching row is
    // not taken by itself.
    applySearch(Query.sql());
    bindSearchValue();
    openQuery();
}

/*
 * Runs the standard lookup: Open builds the statement from SQL and OrderField through the shared
 * base, shows the dialog, and returns the chosen column of the current row.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include "framework/SpeedButtons.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : LookupDialog(parent) {
    setupUi(this);
    styleSpeedButtons(ToolBar2);
    bindControls({B_OK, B_Cancela, B_Localiza, Panel1, ComboBox1, ComboBox2, Word_Search,
                  RadioMaiuscula, RadioMinuscula, RadioIdentico, DBGrid1, nullptr},
                 lookup::searchOperators());
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    CloseQueryAtEnd closeAtEnd{*this};
    prepareOpen(lookup::lookupLines(SQL, OrderField), Style == pgWordSearch, DefaultField,
                DefaultOperator);
    if (exec() != QDialog::Accepted) return {};
    return currentValue(ResultField - 1);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    // One matching row confirms the dialog at once; two or more move to the first row and stop
    // there.
    searchAndConfirm();
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    // This is called from openQuery before the columns are fitted, so hidden ROWID columns take no
    // width.
    hideRowidColumns();
}

#pragma once
// TF_PesquisaMultiplaSelecao5: the lookup dialog with a grid in which the user selects several
// rows (a click selects one row, Ctrl with a click adds or removes one); it returns one column
// of every selected row as texts.

#include <QStringList>
#include <optional>

#include "lookup/LookupDialog.h"
#include "ui_F_PesquisaMultiplaSelecao5.h"

enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao = 0, pgWordSearchMultiplaSelecao = 1 };

class TF_PesquisaMultiplaSelecao5 : public lookup::LookupDialog,
                                    public Ui::F_PesquisaMultiplaSelecao5 {
    Q_OBJECT

public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget* parent = nullptr);

    // As TF_PesquisaGlobal5::Open. The texts of column ResultField of the selected rows in row
    // order (exactly one selected, or none after a search that confirmed its single row: the
    // current row); an empty list when OK was pressed with nothing selected; none on cancel.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField,
                                    int DefaultOperator, pgStyleMultiplaSelecao Style,
                                    const QString& OrderField);

    pdb::Query& QueryConsulta = query_;

    void B_LocalizaClick(QObject* sender) override;
    void B_SelecionarTudoClick(QObject* sender);

private:
    QStringList selectedTexts(int column);
};

extern TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5;

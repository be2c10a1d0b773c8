#pragma once
// TF_PesquisaGlobal2: an earlier lookup dialog over a caller's statement with the search panel
// of TF_PesquisaGlobal5 ("Contendo" first among the operators), no order of its own and a search
// that never confirms by itself.

#include "lookup/C_PesquisaGlobal5.h"
#include "ui_F_PesquisaGlobal2.h"

class TF_PesquisaGlobal2 : public lookup::LookupDialog, public Ui::F_PesquisaGlobal2 {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    pdb::Query& Query = query_;

    // As TF_PesquisaGlobal5::Open without the order column.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    void FormShow(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;  // B_PesquisaClick
    void B_PesquisaClick(QObject* sender) { B_LocalizaClick(sender); }
    void Word_SearchChange(QObject*) override {}  // the search button is always enabled
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

#pragma once
// TF_PesquisaGlobal5: the lookup dialog. Shows the rows of a caller's statement, narrows them
// with a search on one column, sorts them by a title click and returns one column of the row the
// user confirms, or null.

#include "lookup/LookupDialog.h"
#include "ui_F_PesquisaGlobal5.h"

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public lookup::LookupDialog, public Ui::F_PesquisaGlobal5 {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // SQL is the inner statement; ResultField, DefaultField and DefaultOperator count from 1;
    // OrderField names a result column, or is empty for no order. The value of column
    // ResultField of the confirmed row with its own type, or null.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);

    pdb::Query& Query = query_;

    void B_LocalizaClick(QObject* sender) override;
    void QueryAfterOpen();

protected:
    void afterOpen() override { QueryAfterOpen(); }
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

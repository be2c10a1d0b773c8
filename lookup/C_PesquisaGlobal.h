#pragma once
// TF_PesquisaGlobal: the oldest lookup dialog. The caller sets the statement of Query, which
// takes the search pattern in its parameter WordSearch; the dialog returns one column of the
// confirmed row and keeps the row's values for GetResults. Its title click sorts ascending, then
// descending, by splitting the statement at its "where" and "order by".

#include <QVariantList>

#include "lookup/LookupDialog.h"
#include "ui_F_PesquisaGlobal.h"

class TF_PesquisaGlobal : public lookup::LookupDialog, public Ui::F_PesquisaGlobal {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    pdb::Query& Query = query_;

    // Shows the dialog over Query; the value of column ResultField of the confirmed row, or null.
    QVariant Open();
    // Column index (1-based) of the row chosen by the last confirmed Open.
    QVariant GetResults(int index) const;

    // The pattern of a typed text under the chosen search mode.
    QString pattern(const QString& text) const;

    void FormShow(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;  // B_PesquisaClick
    void B_PesquisaClick(QObject* sender) { B_LocalizaClick(sender); }
    void DBGrid1TitleClick(int column) override;
    void Word_SearchChange(QObject*) override {}  // the search button is always enabled

private:
    void openWithPattern(const QString& text);
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

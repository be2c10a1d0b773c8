#pragma once
// TF_PesquisaGlobal5Report: the lookup dialog for report windows. The caller fills
// parametrosPesquisa before each Open; the dialog returns texts of one column, of the current
// row or of every row the user marked with check boxes, and can filter rows on an active flag.

#include <QStringList>
#include <QVariant>
#include <optional>

#include "lookup/C_PesquisaGlobal5.h"
#include "ui_F_PesquisaGlobal5Report.h"

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;      // not counting the column SEL
    QVariant DefaultField = 2;     // the preselected search column
    QVariant DefaultOperator = 3;  // "Contendo"
    QString nomeCampoAtivo;        // the column of the active flag, in capitals; empty for none
    pgStyle Style = pgWordSearch;  // not read: the search panel is always shown
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public lookup::LookupDialog, public Ui::F_PesquisaGlobal5Report {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    // Set before each Open; back to the values above after every Open and every close that is
    // not OK.
    TParametrosPesquisa parametrosPesquisa;

    pdb::Query& Query = query_;

    // The texts of the chosen rows (owned by the caller), or none when cancelled. Errors are not
    // reported: the call then returns none, or the texts gathered before the error.
    std::optional<QStringList> Open();

    void FormCreate(QObject* sender);
    void FormCloseQuery(QObject* sender, int result);
    void FormShow(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;
    void cxGrid1DBTableView1DblClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender) override { cxGrid1DBTableView1DblClick(sender); }
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    void chkAtivosClick(QObject* sender) { B_LocalizaClick(sender); }
    void chkInativosClick(QObject* sender) { B_LocalizaClick(sender); }

    // The text colour of a row as the grid draws it (invalid: the grid's own).
    QColor rowTextColour(int row) const;

    void done(int result) override;

protected:
    void afterOpen() override;

private:
    QStringList baseLines() const;
    void setUpGrid();
    void markRows(const std::function<bool(bool marked)>& mark);
    QString activeFlag(int row) const;

    bool multi_ = false;
    QString activeField_;  // the result's own name of the active column
    int activeColumn_ = -1;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

#pragma once
// TF_RDemonstrativoResultadoExercicio: the income statement's parameter window. The user picks
// the companies, the period, the expense account, the warehouses, categories, group type, family
// and group and the codes to leave out; leaving a code field checks it against the database, and
// either report button runs the checks again, writes the code lists into the IN-list table, opens
// the report's data sets and shows the window's report ppReport in the preview or prints it.

#include <QString>
#include <functional>
#include <memory>

#include "framework/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/reports/QuerySource.h"
#include "platform/reports/Report.h"
#include "report/IncomeStatementData.h"
#include "ui_F_RDemonstrativoResultadoExercicio.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;

class TF_RDemonstrativoResultadoExercicio : public TF_Print_Form5,
                                            public Ui::F_RDemonstrativoResultadoExercicio {
    Q_OBJECT

public:
    explicit TF_RDemonstrativoResultadoExercicio(QWidget* parent = nullptr);

    // The company lists behind the two company boxes (key codigo_empresa, text razao_social).
    pdb::Query Q_Empresa;
    pdb::Query Q_EmpresaLocal;
    // The report's data sets; the run fills their parameters from the fields.
    report::IncomeStatementData Data;

    // The comma lists of the last run, built from the memos; the report header prints them.
    QString Almoxarifado;
    QString DesconsideraContas;
    QString DesconsideraGrupo;
    QString CategoriaCompra;

    // The report's pipelines over Data's result sets, named as the layout names them.
    rpt::QuerySource ppBDEPipeline;
    rpt::QuerySource ppBDEPipeline_Recebimentos;
    rpt::QuerySource ppBDEPipeline_Pagamento;
    rpt::QuerySource ppBDEPipeline_DespesaContabil;
    rpt::QuerySource ppBDEPipeline_LucroBrutoAtualizado;
    rpt::QuerySource ppBDEPipeline_LucroLiquido;
    // The printed income statement, from the layout built into the module.
    std::unique_ptr<rpt::Report> ppReport;

    // Where the pages of a run go instead of the preview or the printer, when set: a batch run
    // writes them to files. Everything before (checks, lists, queries, column titles) is the same.
    std::function<void(rpt::Report& report, bool toPrinter)> reportDestination;

    // Keys and values of the fields as the statements receive them.
    double EmpresaKey() const;       // cbxEmpresa; 0 when none is chosen
    double EmpresaLocalKey() const;  // cbxEmpresaLocal
    QString RelativoValue() const;   // cxRadioGroup1: 'B', 'E', 'V' or 'C'
    QString GrupoTipoValue() const;  // RdG_GrupoTipo: 'P', 'M' or 'T'

    // Handlers.
    void FormShow(QObject* sender) override;
    void cbxEmpresaCloseUp(QObject* sender);
    void cbxEmpresaExit(QObject* sender);
    void Edt_ContaContabilExit(QObject* sender);
    void Edt_FamiliaExit(QObject* sender);
    void Edt_GrupoExit(QObject* sender);
    void Edt_ContaContabilKeyDown(QObject* sender, int key);
    void Edt_FamiliaKeyDown(QObject* sender, int key);
    void Edt_GrupoKeyDown(QObject* sender, int key);
    void Btn_PesquisaEmpenhoClick(QObject* sender);
    void Btn_PesquisaFamiliaClick(QObject* sender);
    void Btn_PesquisaGrupoClick(QObject* sender);
    void Btn_PesquisaAlmoxarifadoClick(QObject* sender);
    void Btn_CategoriaCompraClick(QObject* sender);
    void Btn_PesquisaDesconsiderarContaClick(QObject* sender);
    void Btn_PesquisaDesconsiderarGrupoClick(QObject* sender);
    // Both report buttons run the report; the sender tells screen from printer.
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    // Print-time handlers of ppReport: the header from the fields, the logo and the user; the
    // column titles hidden over the expense list and shown again at the net profit.
    void ppReportBeforePrint(rpt::Report& report);
    void ppDetailBand2AfterPrint(rpt::Report& report);
    void ppRegion2Print(rpt::Report& report);

    // How the module's export opens the window: modal after a check of the server clock against
    // the local one (the window is shown only when they agree), or non-modal at once.
    void OpenReportWindow(bool modal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCompanyWarehouses();
    // Sends the report of a run that found rows to the printer, or shows it in the preview.
    void showOrPrintReport(bool toPrinter);
    void setGroupFieldsEnabled(bool enabled);
    // Rewrites an IN-list key from the memo's non-empty lines and returns them joined by ",".
    QString copyMemoToInList(QPlainTextEdit* memo, int key, bool trimLines = false);
    void runListLookup(QPlainTextEdit* memo, int key, const QString& sql, int defaultOperator);
    QVariant runSingleLookup(const QString& sql, const QString& orderField, int defaultField);
};

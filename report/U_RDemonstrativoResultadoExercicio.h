#pragma once
// TF_RDemonstrativoResultadoExercicio: the income statement's parameter window. The user picks
// the companies, the period, the expense account, the warehouses, categories, group type, family
// and group and the codes to leave out; leaving a code field checks it against the database, and
// either report button makes the run (the checks, then the statement) and shows the report in the
// preview or prints it. The window is a view over a report::IncomeStatementRun: its handlers
// read the fields into a parameters value, call the run's operations, and turn what they tell
// into message boxes, focus and the silent abort.

#include <QString>
#include <functional>
#include <memory>

#include "framework/C_Print_Form5.h"
#include "report/IncomeStatementParameters.h"
#include "report/ParameterChecks.h"
#include "ui_F_RDemonstrativoResultadoExercicio.h"

class QLabel;
class QPlainTextEdit;
namespace report {
class IncomeStatementReport;
class IncomeStatementRun;
}  // namespace report

class TF_RDemonstrativoResultadoExercicio : public TF_Print_Form5,
                                            public Ui::F_RDemonstrativoResultadoExercicio {
    Q_OBJECT

public:
    explicit TF_RDemonstrativoResultadoExercicio(QWidget* parent = nullptr);
    ~TF_RDemonstrativoResultadoExercicio() override;

    // The fields as the run reads them, with the names the checks left beside the codes.
    report::IncomeStatementParameters Parameters() const;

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
    // The report's run, then the export dialog: Excel writes the statement workbook (with the
    // sheet "Mês a Mês" when the period spans more than one month), PDF the printed report.
    void B_ExportarClick(QObject* sender);

    // How the module's export opens the window: modal after a check of the server clock against
    // the local one (the window is shown only when they agree), or non-modal at once.
    void OpenReportWindow(bool modal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sends the ready report of a run to the printer, or shows it in the preview.
    virtual void produceReport(bool toPrinter);
    report::IncomeStatementRun& run() { return *run_; }
    // The printed statement of the last run that had one.
    report::IncomeStatementReport& printed() { return *printed_; }

private:
    // The run of the report buttons: the checks told as message boxes, the fields following
    // them; when the statement is there to print, the printed report takes it, used holds the
    // parameters as the run used them and the result is true.
    bool makeRun(report::IncomeStatementParameters& used);
    void LoadCompanyWarehouses();
    void setGroupFieldsEnabled(bool enabled);
    // The names a run's checks found beside the codes, and the fields that followed them.
    void showParameters(const report::IncomeStatementParameters& p);
    // Shows what a check tells, runs showName (the name label's change) after the message box,
    // focuses the field concerned and, when the check stops, ends the handler silently.
    void tell(const report::CheckOutcome& outcome, const std::function<void()>& showName = {});
    QWidget* fieldWidget(report::ParameterField field) const;
    void runListLookup(QPlainTextEdit* memo, int key, const QString& sql, int defaultOperator);
    QVariant runSingleLookup(const QString& sql, const QString& orderField, int defaultField);

    std::unique_ptr<report::IncomeStatementRun> run_;
    std::unique_ptr<report::IncomeStatementReport> printed_;
};

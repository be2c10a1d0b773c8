#pragma once
// TF_Print_Form5: the base of report parameter windows. It supplies the report tool bar, the
// guard around the two report buttons (the focused field is left first, and a second click
// while a report runs is refused), the Enter rule, and its texts in Portuguese, Spanish and
// English.
//
// It also offers report windows the preview call and the export services: a query's rows to a
// workbook (exportar_excel, exportar_excel2), a report to a PDF file (exportar_pdf) and the
// export dialog (exportar_relatorio). Each tells the user the outcome itself.
//
// A derived report window overrides B_VisualizaClick (and B_ImprimeClick if it prints) and
// calls the inherited one first; the sender is the button that was clicked. A window that serves
// both buttons with one handler makes B_ImprimeClick call its B_VisualizaClick.

#include <QDialog>
#include <functional>
#include <memory>

#include "ui_F_Print_Form5.h"

class QPrintDialog;
namespace pdb {
class Query;
}
namespace pui {
class Translator;
}
namespace rpt {
class Report;
}
namespace xlsx {
class Workbook;
}

class TF_Print_Form5 : public QDialog, public Ui::F_Print_Form5 {
    Q_OBJECT

public:
    using ClickHandler = std::function<void(QObject* sender)>;

    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QPrintDialog* PrintDialog1();
    pui::Translator* siLang_F_Print_Form5;

    // The creation handler, which puts the guard in front of the report buttons, runs once on
    // the finished window (so that it finds the derived window's click handlers): from Create()
    // when the creator calls it right after construction, otherwise at the window's first
    // polish, before it is first shown.
    void Create();

    // Handlers; a derived window's override calls the inherited one first.
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormKeyPress(QObject* sender, int& key);
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void ToolButton6Click(QObject* sender);
    virtual void B_ConfiguraClick(QObject* sender);

    // Services for report windows (defined in PrintFormServices.cpp).
    // Shows the report in the preview window, modally; the report's device is left as it is.
    void Preview(QObject* sender, rpt::Report& report);
    // The query's first NumeroTotalColunas fields (0: all) with a header row, each text that
    // reads as a number or a date under the module's formats written as one; columns widened to
    // their names and values. Asks before replacing an existing file.
    void exportar_excel(pdb::Query& Q_Registro, const QString& caminho, qint32 NumeroTotalColunas);
    // Every field of the query, typed by the field, into the sheet "Relatório" of a new workbook
    // at caminho; offers to open it. A failure is told with its reason and leaves the file that
    // was there before.
    void exportar_excel2(pdb::Query& Q_Registro, const QString& caminho);
    // A workbook that write makes at caminho, told and offered to open as exportar_excel2 does.
    void exportar_planilha(const QString& caminho, const std::function<void()>& write);
    // Prints the report to the PDF file caminho, asking before replacing an existing file. The
    // report keeps the device "PDFFile" and the print dialog off afterwards.
    void exportar_pdf(rpt::Report& ppRelatorio, const QString& caminho);
    // Opens the export dialog on the query and the report, modally. escreveExcel, when given,
    // writes the workbook of an Excel export in place of the query's rows.
    void exportar_relatorio(pdb::Query* Q_Registro, rpt::Report* ppRelatorio,
                            qint32 NumeroTotalColunas,
                            const std::function<void(const QString&)>& escreveExcel = {});

    // Not used by the base; kept for report windows and the export services.
    pdb::Query* MainTable = nullptr;
    qint32 QuantidadeColunas = 0;
    qint32 forma_exportar = 0;
    QString caminho;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A report window has no Esc rule: Esc must not close it the way a plain dialog would.
    void keyPressEvent(QKeyEvent* event) override;
    // Runs a report button's handler once at a time, after the focused field's exit check.
    void runReportHandler(QObject* sender, const ClickHandler& handler);

private:
    // Hands a saved spreadsheet to the desktop: its default application first, the office
    // suite's spreadsheet program second, a warning when neither starts.
    void abrir_planilha(const QString& caminho);
    bool abrir_excel(const QString& caminho);
    bool abrir_openoffice(const QString& caminho);

    void ControleVisualizaClick(QObject* sender);
    void ControleImprimeClick(QObject* sender);

    bool created_ = false;
    bool BotaoClicado = false;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
    QPrintDialog* printDialog_ = nullptr;
    std::unique_ptr<xlsx::Workbook> XLS_;  // the workbook of the last Excel export
};

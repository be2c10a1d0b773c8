#include "app/ReportCommand.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/FiguresJson.h"
#include "app/HostSession.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/reports/ReportDevices.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"
#include "report/IncomeStatementWorkbook.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"

namespace {

const QString kNoData = QString::fromUtf8(
    "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!.");

// While alive, a message box is a line of the run's outcome, and the handler that showed it ends
// there as if the user had given up: a batch run cannot answer a check. Exceptions that leave a
// handler are lines too, instead of the error window.
class BatchOutcome {
public:
    BatchOutcome()
        : previousHook_(
              pui::setMessageHook([this](const pui::ShownMessage& m) -> pui::MessageResult {
                  messages << m.text;
                  pui::abortSilently();
              })) {
        pui::Application::instance().setExceptionHandler(
            [this](QObject*, std::exception_ptr error) {
                errors << pui::Application::errorText(error);
            });
    }
    ~BatchOutcome() {
        pui::Application::instance().setExceptionHandler({});
        pui::setMessageHook(std::move(previousHook_));
    }
    BatchOutcome(const BatchOutcome&) = delete;
    BatchOutcome& operator=(const BatchOutcome&) = delete;

    bool stopped() const { return !messages.isEmpty() || !errors.isEmpty(); }

    QStringList messages;
    QStringList errors;

private:
    pui::MessageHook previousHook_;
};

// Fills the window's fields from the options as a user would: choosing in the boxes, typing into
// the edits and leaving them (so their checks run), clicking radio items, writing the memos.
class WindowFiller {
public:
    WindowFiller(TF_RDemonstrativoResultadoExercicio& window, const BatchOutcome& outcome)
        : w_(window), outcome_(outcome) {}

    // False when a check stopped the filling (its message is in the outcome).
    bool fill(const ReportOptions& o) {
        if (o.empresaLocal)
            choose(w_.cbxEmpresaLocal, *o.empresaLocal, QStringLiteral("empresa-local"));
        if (o.empresa) choose(w_.cbxEmpresa, *o.empresa, QStringLiteral("empresa"));
        const std::pair<QLineEdit*, const std::optional<QString>&> dates[] = {
            {w_.Edt_DataInicio, o.inicio}, {w_.Edt_DataFim, o.fim}, {w_.Edt_DataBase, o.dataBase}};
        for (const auto& [edit, text] : dates)
            if (text) typeAndLeave(edit, QString(*text).remove(u'/'));  // the mask has the bars
        if (o.relativo) clickItem(w_.cxRadioGroup1, *o.relativo);
        if (o.tipo) clickItem(w_.RdG_GrupoTipo, *o.tipo);
        const std::pair<QLineEdit*, const std::optional<int>&> codes[] = {
            {w_.Edt_ContaContabil, o.conta}, {w_.Edt_Familia, o.familia}, {w_.Edt_Grupo, o.grupo}};
        for (const auto& [edit, code] : codes) {
            if (code) typeAndLeave(edit, QString::number(*code));
            if (outcome_.stopped()) return false;
        }
        // Last, since leaving the company box reloads the warehouses.
        const std::pair<QPlainTextEdit*, const std::optional<QStringList>&> memos[] = {
            {w_.MAlmoxarifado, o.almoxarifados},
            {w_.MCategoriaCompra, o.categorias},
            {w_.MDesconsideraContas, o.desconsideraContas},
            {w_.MDesconsideraGrupo, o.desconsideraGrupos}};
        for (const auto& [memo, lines] : memos) {
            if (!lines) continue;
            memo->setFocus();
            memo->setPlainText(lines->join(u'\n'));
        }
        return !outcome_.stopped();
    }

private:
    void choose(QComboBox* box, int key, const QString& option) {
        const int row = box->findData(QVariant(qint64(key)));
        if (row < 0)
            throw UsageError(QStringLiteral("--%1: a empresa %2 não está na lista da janela")
                                 .arg(option)
                                 .arg(key)
                                 .toStdString());
        box->setFocus();
        box->setCurrentIndex(row);
        emit box->activated(row);  // the list closes up on the chosen company
        leave();
    }

    void typeAndLeave(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        leave();
    }

    void leave() { QTest::keyClick(w_.windowHandle(), Qt::Key_Tab); }

    static void clickItem(QWidget* group, const QString& value) {
        for (QRadioButton* item : group->findChildren<QRadioButton*>())
            if (item->property("value").toString() == value) item->click();
    }

    TF_RDemonstrativoResultadoExercicio& w_;
    const BatchOutcome& outcome_;
};

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error("A janela do relatório não ficou ativa.");
}

}  // namespace

int runReport(const QStringList& args) {
    return runReportBatch(args, BatchCommand::Report);
}

int runReportBatch(const QStringList& args, BatchCommand command) {
    const ReportOptions o = parseReportOptions(args, command);

    // What the host does before it hands its connection over.
    const std::unique_ptr<pdb::Connection> connection = pdb::Connection::open(o.database);
    prepareHostSession(*connection, *o.empresa, o.language);
    TDataModule_Library dataModule;
    dataModule.AdoptHostConnection(connection.get());

    BatchOutcome outcome;
    TF_RDemonstrativoResultadoExercicio window;
    showActive(window);  // the window sets its defaults as it is shown
    rpt::DocumentPtr pages;
    const bool files = !o.pdfPath.isEmpty() || !o.pngDir.isEmpty() || !o.xlsxPath.isEmpty();
    // Showing may already have failed (the company lists and warehouses are read then).
    if (!outcome.stopped() && WindowFiller(window, outcome).fill(o)) {
        if (o.print) {
            window.ppReport->setShowPrintDialog(false);  // the default printer
            window.B_Imprime->click();
        } else {
            // The pages are kept until the run is known to have shown no message.
            window.reportDestination = [&](rpt::Report& report, bool) {
                if (files) pages = report.generate();
            };
            window.B_Visualiza->click();
        }
    }
    window.hide();

    const bool noDataOnly = outcome.errors.isEmpty() && outcome.messages == QStringList{kNoData};
    if (o.json && !files && noDataOnly) {
        // The figures of an empty run are still figures; the document says there were none.
        QTextStream out(stdout);
        writeFiguresJson(out, window, kNoData);
        return 0;
    }
    QTextStream err(stderr);
    for (const QString& line : outcome.messages + outcome.errors) err << line << '\n';
    if (!outcome.errors.isEmpty()) return 1;
    if (!outcome.messages.isEmpty()) return 2;

    if (files && !pages)
        throw std::logic_error("the run ended without pages and without a message");
    if (!o.pdfPath.isEmpty()) rpt::writePdf(*pages, o.pdfPath);
    if (!o.pngDir.isEmpty()) rpt::writePngs(*pages, o.pngDir);
    if (!o.xlsxPath.isEmpty())
        report::writeIncomeStatementWorkbook(o.xlsxPath, window.Data, *window.ppReport);
    if (o.json) {
        QTextStream out(stdout);
        writeFiguresJson(out, window, QString());
    }
    return 0;
}

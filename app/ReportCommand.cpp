/*
 * Runs the income statement in batch. It parses the options, opens the database and prepares the
 * host's session on it, then fills the window's defaults with the options and makes the window's
 * run. When period columns are asked for, the whole period runs first and runPeriods then runs
 * each period. Every file output goes into one pout::OutputSet that is committed only at the end,
 * so an early return commits nothing. UsageError escapes to the caller, a run error gives 1, and a
 * check's message gives 2.
 */
#include "app/ReportCommand.h"

#include <QTextStream>
#include <optional>

#include "app/CommandLine.h"
#include "app/FiguresJson.h"
#include "app/HostSession.h"
#include "app/PeriodsJson.h"
#include "app/PrinterBesideDre.h"
#include "platform/db/Connection.h"
#include "platform/output/OutputSet.h"
#include "platform/reports/ReportDevices.h"
#include "report/IncomeStatementReport.h"
#include "report/IncomeStatementRun.h"
#include "report/IncomeStatementWorkbook.h"
#include "report/MonthlyReport.h"
#include "report/PeriodStatements.h"
#include "report/RunSession.h"

namespace {

// The company of an option, which must be one the window lists.
double listedCompany(const QList<report::CompanyEntry>& companies, int key, const QString& option) {
    // Throws UsageError naming the option; for example --empresa 7 when 7 is not in the window's
    // list.
    if (!report::IncomeStatementRun::lists(companies, key))
        throw UsageError(QStringLiteral("--%1: a empresa %2 não está na lista da janela")
                             .arg(option)
                             .arg(key)
                             .toStdString());
    return key;
}

// The window's defaults with the options given in their place, as a user fills the fields.
report::IncomeStatementParameters parameters(report::IncomeStatementRun& run,
                                             const ReportOptions& o) {
    report::IncomeStatementParameters p = run.defaults();
    if (o.empresaLocal)
        p.codigoEmpresaLocal =
            listedCompany(run.localCompanies(), *o.empresaLocal, QStringLiteral("empresa-local"));
    if (o.empresa) {  // choosing another company than the session's reloads its warehouses
        const double chosen = listedCompany(run.companies(), *o.empresa, QStringLiteral("empresa"));
        // Only a different company reloads the warehouses. The --almoxarifados option is applied
        // later, so when both are given it replaces the reloaded list.
        if (chosen != p.codigoEmpresa) {
            p.codigoEmpresa = chosen;
            p.almoxarifados = report::loadCompanyWarehouses(chosen);
        }
    }
    // The text already passed dateOption. An empty value gives a null QDate, which the run's
    // checks then report as a date not entered.
    const auto date = [](const QString& text) {
        return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    };
    if (o.inicio) p.dataInicio = date(*o.inicio);
    if (o.fim) p.dataFim = date(*o.fim);
    if (o.dataBase) p.dataBase = date(*o.dataBase);
    if (o.relativo) p.relativo = *o.relativo;
    if (o.tipo) p.tipo = *o.tipo;
    // Code options fill text fields; for example --conta 3101 becomes "3101".
    if (o.conta) p.contaContabil = QString::number(*o.conta);
    if (o.familia) p.familia = QString::number(*o.familia);
    if (o.grupo) p.grupo = QString::number(*o.grupo);
    if (o.almoxarifados) p.almoxarifados = *o.almoxarifados;
    if (o.categorias) p.categorias = *o.categorias;
    if (o.desconsideraContas) p.desconsideraContas = *o.desconsideraContas;
    if (o.desconsideraGrupos) p.desconsideraGrupos = *o.desconsideraGrupos;
    return p;
}

}  // namespace

int runReport(const QStringList& args) {
    return runReportBatch(args, BatchCommand::Report);
}

int runReportBatch(const QStringList& args, BatchCommand command) {
    const ReportOptions o = parseReportOptions(args, command);

    // What the host does before it hands its connection over.
    const std::unique_ptr<pdb::Connection> connection = pdb::Connection::open(o.database);
    // The dereference holds because parseReportOptions throws when --empresa is missing.
    prepareHostSession(*connection, *o.empresa, o.language);
    const report::RunSession session(*connection);

    report::IncomeStatementRun run;
    QTextStream err(stderr);
    report::RunOutcome outcome;
    // Period columns: every period a run of its own beside the whole period's.
    const report::PeriodChoice choice{o.porMes, o.compararAnoAnterior, o.dataBase.has_value()};
    std::optional<report::PeriodComparison> comparison;
    try {
        report::IncomeStatementParameters p = parameters(run, o);
        // With period columns and no --data-base, the base date follows the end date.
        if (choice.any() && !choice.dataBaseInformada) p.dataBase = p.dataFim;
        outcome = run.run(p, report::RunAudience::Batch);
        // Periods run only when the whole run produced a statement; otherwise its messages are
        // handled below.
        if (choice.any() && outcome.statement) {
            report::PeriodRunResult periods = report::runPeriods(run, outcome.parameters, choice);
            // A period's stop message returns 2 before anything is written.
            if (periods.stop.hasMessage()) {
                err << periods.stop.message << '\n';
                return 2;
            }
            comparison = std::move(periods.comparison);
            // The whole-period column is rebuilt from the main run's statement, the same one the
            // other outputs use.
            comparison->whole =
                report::PeriodColumn::of(comparison->whole.period, *outcome.statement);
        }
    } catch (const UsageError&) {
        // Rethrown so the caller reports bad or unlisted options as usage errors rather than as
        // exit code 1.
        throw;
    } catch (const std::exception& e) {  // a database or conversion error of the run
        err << e.what() << '\n';
        return 1;
    }

    const bool files = !o.pdfPath.isEmpty() || !o.pngDir.isEmpty() || !o.xlsxPath.isEmpty();
    const QString noData = report::noData().message;
    const bool noDataOnly =
        outcome.messages.size() == 1 && outcome.messages.first().message == noData;
    pout::OutputSet outputs;  // every file of the run, put in place together
    const auto writeJson = [&](const QString& message) {
        QTextStream out(&outputs.file(QStringLiteral("-")));
        if (comparison)
            writePeriodsJson(out, *comparison);
        else
            writeFiguresJson(out, *outcome.statement, message);
    };
    // A JSON-only run whose only message is no-data writes the document carrying that message and
    // exits 0. Any other output falls through to the message printing and the ready() check.
    if (o.json && !files && noDataOnly && outcome.statement) {
        // The figures of an empty run are still figures; the document says there were none.
        writeJson(noData);
        outputs.commit();
        return 0;
    }
    // Every message goes to stderr, even when the run is still ready.
    for (const report::CheckOutcome& message : outcome.messages) err << message.message << '\n';
    // When the run is not ready, returning here commits none of the outputs.
    if (!outcome.ready()) return 2;
    const report::IncomeStatement& statement = *outcome.statement;

    // parseReportOptions never lets --print combine with file outputs or period columns, so
    // printing and generating pages never happen together.
    if (o.print || !o.pdfPath.isEmpty() || !o.pngDir.isEmpty()) {
        report::IncomeStatementReport printed;
        printed.setStatement(statement);
        if (o.print) {
            // Sets the device for every report of the process before this one prints.
            usePrinterBesideDre();
            printed.ppReport->setShowPrintDialog(false);  // the default printer
            printed.print();
        } else {
            // With period columns, the pages show the periods and their chart.
            const rpt::DocumentPtr pages =
                comparison ? report::monthlyReportPages(*comparison, statement.header.empresa)
                           : printed.ppReport->generate();
            if (!o.pdfPath.isEmpty()) rpt::addPdf(*pages, outputs, o.pdfPath);
            if (!o.pngDir.isEmpty()) rpt::addPngs(*pages, outputs, o.pngDir);
        }
    }
    if (!o.xlsxPath.isEmpty())
        report::writeIncomeStatementWorkbook(outputs, o.xlsxPath, statement,
                                             comparison ? &*comparison : nullptr);
    // The normal path writes the JSON with an empty message.
    if (o.json) writeJson(QString());
    outputs.commit();
    return 0;
}

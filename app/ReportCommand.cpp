#include "app/ReportCommand.h"

#include <QTextStream>
#include <functional>
#include <optional>

#include "app/CommandLine.h"
#include "app/FiguresJson.h"
#include "app/HostSession.h"
#include "app/PeriodsJson.h"
#include "platform/db/Connection.h"
#include "platform/reports/ReportDevices.h"
#include "report/IncomeStatementRun.h"
#include "report/IncomeStatementWorkbook.h"
#include "report/MonthlyReport.h"
#include "report/PeriodStatements.h"
#include "report/RunSession.h"

namespace {

// The company of an option, which must be one the window lists.
double listedCompany(pdb::Query& companies, int key, const QString& option) {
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
            listedCompany(run.Q_EmpresaLocal, *o.empresaLocal, QStringLiteral("empresa-local"));
    if (o.empresa) {  // choosing another company than the session's reloads its warehouses
        const double chosen = listedCompany(run.Q_Empresa, *o.empresa, QStringLiteral("empresa"));
        if (chosen != p.codigoEmpresa) {
            p.codigoEmpresa = chosen;
            p.almoxarifados = report::loadCompanyWarehouses(chosen);
        }
    }
    const auto date = [](const QString& text) {
        return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    };
    if (o.inicio) p.dataInicio = date(*o.inicio);
    if (o.fim) p.dataFim = date(*o.fim);
    if (o.dataBase) p.dataBase = date(*o.dataBase);
    if (o.relativo) p.relativo = *o.relativo;
    if (o.tipo) p.tipo = *o.tipo;
    if (o.conta) p.contaContabil = QString::number(*o.conta);
    if (o.familia) p.familia = QString::number(*o.familia);
    if (o.grupo) p.grupo = QString::number(*o.grupo);
    if (o.almoxarifados) p.almoxarifados = *o.almoxarifados;
    if (o.categorias) p.categorias = *o.categorias;
    if (o.desconsideraContas) p.desconsideraContas = *o.desconsideraContas;
    if (o.desconsideraGrupos) p.desconsideraGrupos = *o.desconsideraGrupos;
    return p;
}

// Runs the periods of a comparison between the checks and the whole period's run; a stopping
// outcome, or none.
using PeriodsStep = std::function<std::optional<report::CheckOutcome>()>;

// A batch run cannot answer a message: the first one ends it. The codes are checked first, as
// the window checks each code field when the user leaves it, then the run makes its own checks.
report::RunOutcome runUntilFirstMessage(report::IncomeStatementRun& run,
                                        const report::IncomeStatementParameters& p,
                                        const PeriodsStep& periods = {}) {
    for (auto check :
         {&report::IncomeStatementRun::checkAccount, &report::IncomeStatementRun::checkFamily,
          &report::IncomeStatementRun::checkGroup}) {
        const report::CodeCheck code = check(p);
        if (code.outcome.hasMessage()) return {{code.outcome}};
    }
    if (periods) {
        const report::CheckOutcome period = report::checkPeriod(p.dataInicio, p.dataFim);
        if (period.hasMessage()) return {{period}};
        if (const std::optional<report::CheckOutcome> stop = periods()) return {{*stop}};
    }
    report::RunOutcome outcome = run.run(p);
    if (outcome.messages.size() > 1) outcome.messages.resize(1);
    return outcome;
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
    const report::RunSession session(*connection);

    report::IncomeStatementRun run;
    QTextStream err(stderr);
    report::RunOutcome outcome;
    // Period columns: each period's run comes before the whole period's, which stays the run's.
    const report::PeriodChoice choice{o.porMes, o.compararAnoAnterior, o.dataBase.has_value()};
    std::optional<report::PeriodComparison> comparison;
    PeriodsJson periodsJson;
    report::IncomeStatementParameters p;
    try {
        p = parameters(run, o);
        if (choice.any() && !choice.dataBaseInformada) p.dataBase = p.dataFim;
        PeriodsStep periods;
        if (choice.any())
            periods = [&]() -> std::optional<report::CheckOutcome> {
                report::AfterPeriodRun keepJson;
                if (o.json)
                    keepJson = [&](report::IncomeStatementRun& r, const report::PeriodColumn& c,
                                   bool prior) { periodsJson.add(r, c, prior); };
                report::PeriodRunResult result = report::runPeriods(run, p, choice, keepJson);
                if (result.stop.hasMessage()) return result.stop;
                comparison = std::move(result.comparison);
                return std::nullopt;
            };
        outcome = runUntilFirstMessage(run, p, periods);
        if (comparison) comparison->whole.figures = report::readStatementFigures(run.Data);
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& e) {  // a database or conversion error of the run
        err << e.what() << '\n';
        return 1;
    }

    const bool files = !o.pdfPath.isEmpty() || !o.pngDir.isEmpty() || !o.xlsxPath.isEmpty();
    const QString noData = report::noData().message;
    const bool noDataOnly =
        outcome.messages.size() == 1 && outcome.messages.first().message == noData;
    if (o.json && !files && noDataOnly) {
        // The figures of an empty run are still figures; the document says there were none.
        QTextStream out(stdout);
        if (comparison)
            out << periodsJson.document(*comparison, run);
        else
            writeFiguresJson(out, run, noData);
        return 0;
    }
    for (const report::CheckOutcome& message : outcome.messages) err << message.message << '\n';
    if (!outcome.messages.isEmpty()) return 2;

    if (o.print) {
        run.ppReport->setShowPrintDialog(false);  // the default printer
        run.print();
    }
    if (files) {
        rpt::DocumentPtr pages = run.ppReport->generate();
        if (comparison) {  // the periods as columns, and their chart
            const QString company =
                report::IncomeStatementRun::lists(run.Q_Empresa, p.codigoEmpresa)
                    ? run.Q_Empresa.fieldByName(QStringLiteral("razao_social")).asString()
                    : QString();
            pages = report::monthlyReportPages(*comparison, company);
        }
        rpt::writeRunOutputs(*pages, o.pdfPath, o.pngDir);
        if (!o.xlsxPath.isEmpty())  // its header as this generation filled it
            report::writeIncomeStatementWorkbook(o.xlsxPath, run.Data, *run.ppReport,
                                                 comparison ? &*comparison : nullptr);
    }
    if (o.json) {
        QTextStream out(stdout);
        if (comparison)
            out << periodsJson.document(*comparison, run);
        else
            writeFiguresJson(out, run, QString());
    }
    return 0;
}

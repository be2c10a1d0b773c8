#pragma once
// IncomeStatementRun: the income statement without widgets. From a parameters value it runs the
// period and code checks, writes the code lists into the IN-list table, opens the data sets
// (the movement query and, through its after-open chain, the profit figures) and leaves the
// printed report ready for any device: the screen's preview, the printer, PDF or PNG files.
// What the user must be told comes back as check outcomes; nothing here shows anything.
//
// The parameter window is a view over one run; dre figures and dre report use it directly.

#include <QList>
#include <QString>
#include <memory>

#include "platform/db/Query.h"
#include "platform/reports/QuerySource.h"
#include "platform/reports/Report.h"
#include "report/IncomeStatementData.h"
#include "report/IncomeStatementParameters.h"
#include "report/ParameterChecks.h"

namespace report {

// The messages of a run in the order the user sees them. The report is ready when the last
// one (if any) does not stop the run.
struct RunOutcome {
    QList<CheckOutcome> messages;

    bool ready() const { return messages.isEmpty() || !messages.last().stops; }
};

class IncomeStatementRun {
public:
    IncomeStatementRun();
    ~IncomeStatementRun();
    IncomeStatementRun(const IncomeStatementRun&) = delete;
    IncomeStatementRun& operator=(const IncomeStatementRun&) = delete;

    // The company lists (key codigo_empresa, text razao_social): every company the user may see,
    // and the same after a row 0 " <Todas>" for the local company. Opened by defaults().
    pdb::Query Q_Empresa;
    pdb::Query Q_EmpresaLocal;
    // Whether a company list has a row for the code.
    static bool lists(pdb::Query& companies, double code);

    // What the window shows when it opens: today's dates, the session's company (none when the
    // user may not see it) and every local company, and the company's warehouses, which are
    // also written under IN-list key 1. Opens the company lists.
    IncomeStatementParameters defaults();

    // The three code checks on p, in the order the run makes them.
    static CodeCheck checkAccount(const IncomeStatementParameters& p);
    static CodeCheck checkFamily(const IncomeStatementParameters& p);
    static CodeCheck checkGroup(const IncomeStatementParameters& p);

    // The whole run: the period, the three codes (their names replace p's), then openReport.
    RunOutcome run(IncomeStatementParameters p);

    // The run once the period and codes have been checked: writes IN-list keys 1 to 4 and the
    // comma lists from p's lists, opens the data sets, and readies the report. A stopping
    // outcome (no warehouse, no data) is returned; none: ppReport is ready for a device.
    CheckOutcome openReport(const IncomeStatementParameters& p);

    // Sends the ready report to the printer (printing to a file allowed).
    void print();

    // The data sets of the last run.
    IncomeStatementData Data;
    // The comma lists of the last run (the codes as typed, joined by ","); the header prints them.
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

private:
    // Print-time handlers of ppReport: the header from the last run's parameters, the logo and
    // the user; the column titles hidden over the expense list and shown again at the net profit.
    void ppReportBeforePrint(rpt::Report& report);
    void ppDetailBand2AfterPrint(rpt::Report& report);
    void ppRegion2Print(rpt::Report& report);

    IncomeStatementParameters last_;  // what the header prints
};

}  // namespace report

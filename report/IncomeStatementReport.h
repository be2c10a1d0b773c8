#pragma once
// The printed income statement: the report layout ppReport over the window's six data sets, with
// the print-time handlers that the report window owns. Until the window exists, this owner holds
// the values its fields would give (the header) and stands in its place.

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/reports/QuerySource.h"
#include "platform/reports/Report.h"

namespace report {

class IncomeStatementData;

// What the report header prints, as the window's fields show it (texts, not codes).
struct ReportHeader {
    QString empresaLocal;  // list text of the chosen local company; " <Todas>" for all
    QString empresa;       // list text of the chosen company
    QString dataInicio;    // texts of the date edits, dd/mm/yyyy
    QString dataFim;
    QString relativo;  // "Baixa", "Emissão", "Vencimento" or "Criação"
    QString dataBase;
    QString contaContabil;  // account edit text and its name label
    QString nomeEmpenho = QStringLiteral("<Todas>");
    QString almoxarifado;  // comma lists of codes, empty when none
    QString categoriaCompra;
    QString desconsideraContas;
    QString desconsideraGrupo;
    QString tipoGrupo;  // "Produtos", "Materiais e Serviços" or "Todos"
    QString familia;    // family edit text and its name label
    QString nomeFamilia = QStringLiteral("<Todas>");
    QString grupo;  // group edit text and its name label
    QString nomeGrupo = QStringLiteral("<Todos>");
};

class IncomeStatementReport {
public:
    // layoutPath: the report layout; by default the one built into the module.
    explicit IncomeStatementReport(IncomeStatementData& data,
                                   const QString& layoutPath = defaultLayoutPath());
    IncomeStatementReport(const IncomeStatementReport&) = delete;
    IncomeStatementReport& operator=(const IncomeStatementReport&) = delete;

    static QString defaultLayoutPath();

    rpt::Report& ppReport() { return *report_; }
    ReportHeader header;

    // What a run does before it prints: column titles visible again (an earlier run may have
    // hidden them), the expense region as the last expense query found.
    void prepareRun();

    void ppReportBeforePrint(rpt::Report& report);
    void ppDetailBand2AfterPrint(rpt::Report& report);
    void ppRegion2Print(rpt::Report& report);

private:
    IncomeStatementData& data_;
    rpt::QuerySource relatorio_, recebimentos_, pagamento_, despesaContabil_, lucroBrutoAtualizado_,
        lucroLiquido_;
    std::unique_ptr<rpt::Report> report_;
};

// Runs prepareRun and writes the report to a PDF file. ReportError when it cannot be written.
void printIncomeStatement(IncomeStatementReport& report, const QString& pdfPath);
// Runs prepareRun and writes the pages as page-001.png, ... into dir; returns their paths.
QStringList writeIncomeStatementPngs(IncomeStatementReport& report, const QString& dir,
                                     double dpi = 150);

}  // namespace report

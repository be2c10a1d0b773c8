#include "report/IncomeStatementRun.h"

#include <QImage>

#include "host/U_NORVA.h"
#include "platform/ui/DateFormat.h"

namespace report {
namespace {

const QString kColumnTitles = QStringLiteral("ppGroupHeaderBand2");

// Makes the company list's row for code its current row; false when there is none.
bool seekCompany(pdb::Query& companies, double code) {
    if (!companies.active()) return false;
    for (companies.first(); !companies.eof(); companies.next())
        if (companies.fieldByName(QStringLiteral("codigo_empresa")).asFloat() == code) return true;
    return false;
}

// The list text of a company list's row for code; empty when there is none.
QString listText(pdb::Query& companies, double code) {
    if (!seekCompany(companies, code)) return {};
    return companies.fieldByName(QStringLiteral("razao_social")).asString();
}

// Keeps a check's message in outcome; true when the run stops there.
bool record(RunOutcome& outcome, const CheckOutcome& check) {
    if (check.hasMessage()) outcome.messages << check;
    return check.stops;
}

}  // namespace

IncomeStatementRun::IncomeStatementRun()
    : ppBDEPipeline(Data.Qr_Relatorio),
      ppBDEPipeline_Recebimentos(Data.Qr_Recebimentos),
      ppBDEPipeline_Pagamento(Data.Qr_Pagamento),
      ppBDEPipeline_DespesaContabil(Data.Qr_DespesaContabil),
      ppBDEPipeline_LucroBrutoAtualizado(Data.Qr_LucroBrutoAtualizado),
      ppBDEPipeline_LucroLiquido(Data.Qr_LucroLiquido),
      ppReport(rpt::Report::fromFile(QStringLiteral(":/forms/ppReport.json"))) {
    Q_EmpresaLocal.setSql(companyListSql(true));
    Q_Empresa.setSql(companyListSql(false));

    ppReport->setDataSource(QStringLiteral("ppBDEPipeline"), &ppBDEPipeline);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_Recebimentos"),
                            &ppBDEPipeline_Recebimentos);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_Pagamento"), &ppBDEPipeline_Pagamento);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_DespesaContabil"),
                            &ppBDEPipeline_DespesaContabil);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_LucroBrutoAtualizado"),
                            &ppBDEPipeline_LucroBrutoAtualizado);
    ppReport->setDataSource(QStringLiteral("ppBDEPipeline_LucroLiquido"),
                            &ppBDEPipeline_LucroLiquido);
    ppReport->setHandlers({
        {QStringLiteral("ppReportBeforePrint"), [this](rpt::Report& r) { ppReportBeforePrint(r); }},
        {QStringLiteral("ppDetailBand2AfterPrint"),
         [this](rpt::Report& r) { ppDetailBand2AfterPrint(r); }},
        {QStringLiteral("ppRegion2Print"), [this](rpt::Report& r) { ppRegion2Print(r); }},
    });
}

IncomeStatementRun::~IncomeStatementRun() = default;

bool IncomeStatementRun::lists(pdb::Query& companies, double code) {
    return seekCompany(companies, code);
}

IncomeStatementParameters IncomeStatementRun::defaults() {
    IncomeStatementParameters p;
    const QDate today = QDate::currentDate();
    p.dataInicio = p.dataFim = p.dataBase = today;
    Q_Empresa.close();
    Q_Empresa.open();
    const double session = CurrentCompanyCode().toDouble();
    p.codigoEmpresa = lists(Q_Empresa, session) ? session : 0;
    Q_EmpresaLocal.close();
    Q_EmpresaLocal.open();
    p.codigoEmpresaLocal = 0;
    p.almoxarifados = loadCompanyWarehouses(p.codigoEmpresa);
    return p;
}

CodeCheck IncomeStatementRun::checkAccount(const IncomeStatementParameters& p) {
    return report::checkAccount(p.codigoEmpresa, p.conta());
}

CodeCheck IncomeStatementRun::checkFamily(const IncomeStatementParameters& p) {
    return report::checkFamily(p.codigoFamilia());
}

CodeCheck IncomeStatementRun::checkGroup(const IncomeStatementParameters& p) {
    return report::checkGroup(p.codigoFamilia(), p.codigoGrupo());
}

RunOutcome IncomeStatementRun::run(IncomeStatementParameters p) {
    RunOutcome outcome;
    if (record(outcome, checkPeriod(p.dataInicio, p.dataFim))) return outcome;
    if (record(outcome, checkBaseDate(p.dataBase))) return outcome;
    const std::pair<CodeCheck (*)(const IncomeStatementParameters&), QString*> codes[] = {
        {&IncomeStatementRun::checkAccount, &p.nomeConta},
        {&IncomeStatementRun::checkFamily, &p.nomeFamilia},
        {&IncomeStatementRun::checkGroup, &p.nomeGrupo}};
    for (const auto& [check, name] : codes) {
        const CodeCheck c = check(p);
        if (c.name) *name = *c.name;
        if (record(outcome, c.outcome)) return outcome;
    }
    record(outcome, openReport(p));
    return outcome;
}

CheckOutcome IncomeStatementRun::openReport(const IncomeStatementParameters& p) {
    last_ = p;
    Almoxarifado.clear();
    DesconsideraContas.clear();
    DesconsideraGrupo.clear();
    CategoriaCompra.clear();
    Almoxarifado = copyLinesToInList(p.almoxarifados, kWarehouses);
    if (Almoxarifado.trimmed().isEmpty()) return noWarehouse();
    DesconsideraContas = copyLinesToInList(p.desconsideraContas, kExcludedAccounts);
    DesconsideraGrupo = copyLinesToInList(p.desconsideraGrupos, kExcludedGroups);
    CategoriaCompra = copyLinesToInList(p.categorias, kPurchaseCategories);

    Data.choices.dataBase = p.dataBase.startOfDay();
    Data.choices.codigoEmpresaLocal = p.codigoEmpresaLocal;
    Data.choices.codigoEmpenho = p.conta();
    Data.choices.tipoData = p.relativo;
    MovementParams params;
    params.codigoEmpresa = p.codigoEmpresa;
    params.dataInicial = p.dataInicio.startOfDay();
    params.dataFinal = p.dataFim.startOfDay();
    params.codigoFamilia = p.codigoFamilia();
    params.codigoGrupo = p.codigoGrupo();
    params.tipo = p.tipo;
    Data.openRelatorio(params);
    if (Data.Qr_Relatorio.isEmpty()) return noData();
    // A print-time event of the previous run may have hidden the column titles.
    ppReport->setVisible(kColumnTitles, true);
    ppReport->setVisible(QStringLiteral("ppRegion1"), Data.ppRegion1Visible);
    return {};
}

void IncomeStatementRun::print() {
    ppReport->setAllowPrintToFile(true);
    ppReport->setDeviceType(rpt::DeviceType::Printer);
    ppReport->print();
}

void IncomeStatementRun::ppReportBeforePrint(rpt::Report& r) {
    // The logo is read once per run object: the tag remembers the attempt, even a failed one.
    rpt::Component& image = r.component(QStringLiteral("ppImage1"));
    if (image.visible && image.tag == 0) {
        image.tag = 1;
        try {
            if (const std::unique_ptr<QImage> logo = LoadCompanyLogo())
                r.setPicture(QStringLiteral("ppImage1"), *logo);
        } catch (...) {
            // A report without its logo is still the report.
        }
    }

    const IncomeStatementParameters& p = last_;
    const QString dash = QStringLiteral(" - ");
    r.setCaption(QStringLiteral("ppEmpresaLocal"), listText(Q_EmpresaLocal, p.codigoEmpresaLocal));
    r.setCaption(QStringLiteral("ppEmpresa"), listText(Q_Empresa, p.codigoEmpresa));
    r.setCaption(
        QStringLiteral("ppPeriodo"),
        pui::dateToText(p.dataInicio) + QStringLiteral(" a ") + pui::dateToText(p.dataFim));
    r.setCaption(QStringLiteral("ppDataBase"), pui::dateToText(p.dataBase));
    r.setCaption(QStringLiteral("ppRelativo"), relativoCaption(p.relativo));
    r.setCaption(QStringLiteral("ppContaContabil"), p.contaContabil + dash + p.nomeConta);
    r.setCaption(QStringLiteral("ppAlmoxarifado"), Almoxarifado);
    r.setCaption(QStringLiteral("ppFamilia"), p.familia + dash + p.nomeFamilia);
    // Only the group line shows an empty code as 0.
    const QString grupo = p.grupo.isEmpty() ? QStringLiteral("0") : p.grupo;
    r.setCaption(QStringLiteral("ppGrupo"), grupo + dash + p.nomeGrupo);
    r.setCaption(QStringLiteral("ppDesconsiderarContas"), DesconsideraContas);
    r.setCaption(QStringLiteral("ppDesconsiderarGrupos"), DesconsideraGrupo);
    r.setCaption(QStringLiteral("ppCategoriaCompra"), CategoriaCompra);
    r.setCaption(QStringLiteral("ppTipoGrupo"), tipoCaption(p.tipo));
    r.setCaption(QStringLiteral("ppNomeUsuario"), CurrentDbUser());
}

// A page that starts inside the expense list carries no column titles of the movement table.
void IncomeStatementRun::ppDetailBand2AfterPrint(rpt::Report& r) {
    r.setVisible(kColumnTitles, false);
}

void IncomeStatementRun::ppRegion2Print(rpt::Report& r) {
    r.setVisible(kColumnTitles, true);
}

}  // namespace report

#include "report/IncomeStatementReport.h"

#include "host/U_NORVA.h"
#include "platform/reports/ReportDevices.h"
#include "report/IncomeStatementData.h"

namespace report {

namespace {
const QString kColumnTitles = QStringLiteral("ppGroupHeaderBand2");
}

IncomeStatementReport::IncomeStatementReport(IncomeStatementData& data, const QString& layoutPath)
    : data_(data),
      relatorio_(data.Qr_Relatorio),
      recebimentos_(data.Qr_Recebimentos),
      pagamento_(data.Qr_Pagamento),
      despesaContabil_(data.Qr_DespesaContabil),
      lucroBrutoAtualizado_(data.Qr_LucroBrutoAtualizado),
      lucroLiquido_(data.Qr_LucroLiquido),
      report_(rpt::Report::fromFile(layoutPath)) {
    rpt::Report& r = *report_;
    r.setDataSource(QStringLiteral("ppBDEPipeline"), &relatorio_);
    r.setDataSource(QStringLiteral("ppBDEPipeline_Recebimentos"), &recebimentos_);
    r.setDataSource(QStringLiteral("ppBDEPipeline_Pagamento"), &pagamento_);
    r.setDataSource(QStringLiteral("ppBDEPipeline_DespesaContabil"), &despesaContabil_);
    r.setDataSource(QStringLiteral("ppBDEPipeline_LucroBrutoAtualizado"), &lucroBrutoAtualizado_);
    r.setDataSource(QStringLiteral("ppBDEPipeline_LucroLiquido"), &lucroLiquido_);
    r.setHandlers({
        {QStringLiteral("ppReportBeforePrint"), [this](rpt::Report& x) { ppReportBeforePrint(x); }},
        {QStringLiteral("ppDetailBand2AfterPrint"),
         [this](rpt::Report& x) { ppDetailBand2AfterPrint(x); }},
        {QStringLiteral("ppRegion2Print"), [this](rpt::Report& x) { ppRegion2Print(x); }},
    });
}

QString IncomeStatementReport::defaultLayoutPath() {
    return QStringLiteral(":/forms/ppReport.json");
}

void IncomeStatementReport::prepareRun() {
    report_->setVisible(kColumnTitles, true);
    report_->setVisible(QStringLiteral("ppRegion1"), data_.ppRegion1Visible);
}

void IncomeStatementReport::ppReportBeforePrint(rpt::Report& r) {
    // The logo is read once per owner: the tag remembers the attempt, even a failed one.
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

    const ReportHeader& h = header;
    const QString dash = QStringLiteral(" - ");
    r.setCaption(QStringLiteral("ppEmpresaLocal"), h.empresaLocal);
    r.setCaption(QStringLiteral("ppEmpresa"), h.empresa);
    r.setCaption(QStringLiteral("ppPeriodo"), h.dataInicio + QStringLiteral(" a ") + h.dataFim);
    r.setCaption(QStringLiteral("ppDataBase"), h.dataBase);
    r.setCaption(QStringLiteral("ppRelativo"), h.relativo);
    r.setCaption(QStringLiteral("ppContaContabil"), h.contaContabil + dash + h.nomeEmpenho);
    r.setCaption(QStringLiteral("ppAlmoxarifado"), h.almoxarifado);
    r.setCaption(QStringLiteral("ppFamilia"), h.familia + dash + h.nomeFamilia);
    // Only the group line shows an empty code as 0.
    r.setCaption(QStringLiteral("ppGrupo"),
                 (h.grupo.isEmpty() ? QStringLiteral("0") : h.grupo) + dash + h.nomeGrupo);
    r.setCaption(QStringLiteral("ppDesconsiderarContas"), h.desconsideraContas);
    r.setCaption(QStringLiteral("ppDesconsiderarGrupos"), h.desconsideraGrupo);
    r.setCaption(QStringLiteral("ppCategoriaCompra"), h.categoriaCompra);
    r.setCaption(QStringLiteral("ppTipoGrupo"), h.tipoGrupo);
    r.setCaption(QStringLiteral("ppNomeUsuario"), CurrentDbUser());
}

// A page that starts inside the expense list carries no column titles of the movement table.
void IncomeStatementReport::ppDetailBand2AfterPrint(rpt::Report& r) {
    r.setVisible(kColumnTitles, false);
}

void IncomeStatementReport::ppRegion2Print(rpt::Report& r) {
    r.setVisible(kColumnTitles, true);
}

void printIncomeStatement(IncomeStatementReport& report, const QString& pdfPath) {
    report.prepareRun();
    rpt::Report& r = report.ppReport();
    r.setOutputFileName(pdfPath);
    r.print(QStringLiteral("PDFFile"));
}

QStringList writeIncomeStatementPngs(IncomeStatementReport& report, const QString& dir,
                                     double dpi) {
    report.prepareRun();
    return rpt::writePngs(*report.ppReport().generate(), dir, dpi);
}

}  // namespace report

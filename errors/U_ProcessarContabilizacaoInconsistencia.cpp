/*
 * Implements the inconsistency listing. The constructor builds the toolbar, the grid's columns
 * bound by field name, and a report fed from the same query through a QuerySource. It then calls
 * Create, which runs FormCreate to fill the company and period strings and to open the query into
 * the grid. Printing sends the report to the printer, and the before-print handler copies those
 * two strings into the report's captions.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QToolButton>

#include "errors/ErrorStatements.h"
#include "host/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/reports/QuerySource.h"
#include "platform/reports/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateFormat.h"
#include "platform/ui/Guard.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// The report's layout travels inside the module (see errors/CMakeLists.txt).
const char kReportLayout[] = ":/forms/F_ProcessarContabilizacaoInconsistencia_Relatorio.json";

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(std::make_unique<pdb::Query>(pdb::kDataBase)) {
    Ui::F_ProcessarContabilizacaoInconsistencia::setupUi(this);
    addToToolBar(ToolButton1);
    addToToolBar(B_Imprime);
    FormLayout->addWidget(cxGrid1, 1);  // the grid takes the client area
    resize(885, 560);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    pui::connectGuarded(B_Imprime, &QToolButton::clicked, this,
                        [this] { B_ImprimeClick(B_Imprime); });

    Q_Inconsistencia->setSql(errors::inconsistenciesSql());
    // Each entry gives a field name, a header and a width; Descrição's 0 is left to the stretched
    // last section.
    cxGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76},
                         {QStringLiteral("DATA"), QStringLiteral("Data"), 74},
                         {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69},
                         {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126},
                         {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 0}});
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);  // "Descrição": the rest
    cxGrid1->view()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->setFooterFormat(QStringLiteral("Total:,0"));

    Relatorio = rpt::Report::fromFile(QString::fromLatin1(kReportLayout));
    // The report reads the very query the grid shows, registered under the name Q_Relatorio.
    Q_Relatorio = std::make_unique<rpt::QuerySource>(*Q_Inconsistencia);
    Relatorio->setDataSource(QStringLiteral("Q_Relatorio"), Q_Relatorio.get());
    // Registered by name, the handler fills the captions before each print.
    Relatorio->setHandler(QStringLiteral("RelatorioBeforePrint"),
                          [this](rpt::Report& report) { RelatorioBeforePrint(report); });

    // Not guarded: a failure must leave the creation, so that the caller can clean up.
    Create();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The global is cleared only when it still refers to this form, so another listing's reference
    // stays intact.
    if (::F_ProcessarContabilizacaoInconsistencia == this)
        ::F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    // The company code's text is converted to a number for CompanyNameOrAll.
    sEmpresaContabil = CompanyNameOrAll(CurrentCompanyCode().toDouble());
    // Two readings of the clock, as the period runs from the server's date to its date.
    const QString from = pui::dateToText(ServerDateTime().date());
    const QString to = pui::dateToText(ServerDateTime().date());
    // With both dates equal, the period reads as "d a d".
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
    Q_Inconsistencia->open();
    cxGrid1->setQuery(Q_Inconsistencia.get());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // The device is set on each click, just before printing.
    Relatorio->setDeviceType(rpt::DeviceType::Printer);
    Relatorio->print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(rpt::Report& sender) {
    // The first argument names a label in the report's layout.
    sender.setCaption(QStringLiteral("pplbEmpresa"), sEmpresaContabil);
    sender.setCaption(QStringLiteral("pplbPeriodo"), sPeriodoContabil);
}

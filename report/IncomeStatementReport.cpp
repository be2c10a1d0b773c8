/*
 * Builds the printed statement from the layout file once per object, binding each layout pipeline
 * to a table source held in sources_. setStatement keeps its own copy of a statement, fills every
 * source from that copy's result sets and resets what print-time events hid. The print-time
 * handlers then read the same copy for the header, user name and logo. setStatement must come
 * before print, because the sources stay inactive and empty until it runs.
 */
#include "report/IncomeStatementReport.h"

#include "platform/reports/LayoutReader.h"

namespace report {
namespace {

const QString kColumnTitles = QStringLiteral("ppGroupHeaderBand2");

const QString kLayoutFile = QStringLiteral(":/forms/ppReport.json");

// The pipelines of the layout and the result sets of a statement they read.
const std::pair<const char*, ResultTable StatementTables::*> kPipelines[] = {
    {"ppBDEPipeline", &StatementTables::Qr_Relatorio},
    {"ppBDEPipeline_Recebimentos", &StatementTables::Qr_Recebimentos},
    {"ppBDEPipeline_Pagamento", &StatementTables::Qr_Pagamento},
    {"ppBDEPipeline_DespesaContabil", &StatementTables::Qr_DespesaContabil},
    {"ppBDEPipeline_LucroBrutoAtualizado", &StatementTables::Qr_LucroBrutoAtualizado},
    {"ppBDEPipeline_LucroLiquido", &StatementTables::Qr_LucroLiquido},
};

}  // namespace

IncomeStatementReport::IncomeStatementReport() : ppReport(rpt::Report::fromFile(kLayoutFile)) {
    for (const auto& [pipeline, table] : kPipelines) {
        // sources_ is a std::map, so later insertions never move an element, and the pointer
        // handed to the report stays valid for this object's life.
        rpt::TableSource& source = sources_[QString::fromLatin1(pipeline)];
        // Inactive until setStatement, because no statement has been given yet.
        source.setActive(false);
        ppReport->setDataSource(QString::fromLatin1(pipeline), &source);
    }
    // The handlers capture this, and the report they are set on is owned by this object through
    // ppReport.
    ppReport->setHandlers({
        {QStringLiteral("ppReportBeforePrint"), [this](rpt::Report& r) { ppReportBeforePrint(r); }},
        {QStringLiteral("ppDetailBand2AfterPrint"),
         [this](rpt::Report& r) { ppDetailBand2AfterPrint(r); }},
        {QStringLiteral("ppRegion2Print"), [this](rpt::Report& r) { ppRegion2Print(r); }},
    });
}

IncomeStatementReport::~IncomeStatementReport() = default;

void IncomeStatementReport::setStatement(IncomeStatement statement) {
    statement_ = std::move(statement);
    // Every key of sources_ was taken from kPipelines, so pipelineTable always finds it and the
    // dereference has a table.
    for (auto& [pipeline, source] : sources_) {
        const ResultTable& table = *pipelineTable(*statement_, pipeline);
        // The table's rows are copied into a vector, so the source holds its own rows.
        source.setRows(table.columns,
                       std::vector<QVariantList>(table.rows.begin(), table.rows.end()));
        source.setActive(true);
    }
    // A print-time event of the previous statement may have hidden the column titles.
    ppReport->setVisible(kColumnTitles, true);
    // The expense region is shown only when the statement has expense rows.
    ppReport->setVisible(QStringLiteral("ppRegion1"), !statement_->expenses.isEmpty());
}

const rpt::Layout& IncomeStatementReport::layout() {
    // A function-local static: the file is read on the first call only, and every later call
    // returns the same layout.
    static const std::unique_ptr<rpt::Layout> read = rpt::readLayoutFile(kLayoutFile);
    return *read;
}

const ResultTable* IncomeStatementReport::pipelineTable(const IncomeStatement& statement,
                                                        const QString& pipeline) {
    for (const auto& [name, table] : kPipelines)
        if (pipeline.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return &(statement.tables.*table);
    return nullptr;
}

void IncomeStatementReport::print() {
    ppReport->setAllowPrintToFile(true);
    ppReport->setDeviceType(rpt::DeviceType::Printer);
    ppReport->print();
}

void IncomeStatementReport::ppReportBeforePrint(rpt::Report& r) {
    // The report can print before any statement is set; the header is then left as the layout has
    // it.
    if (!statement_) return;
    const IncomeStatement& s = *statement_;
    rpt::Component& image = r.component(QStringLiteral("ppImage1"));
    // The tag goes from 0 to 1 here and is not reset in this object, so the picture is set only
    // the first time the report prints.
    if (image.visible && image.tag == 0) {
        image.tag = 1;  // the picture is set once per report
        if (!s.logo.isNull()) r.setPicture(QStringLiteral("ppImage1"), s.logo);
    }
    for (const QString& label : StatementHeader::labels())
        r.setCaption(label, *s.header.forLabel(label));
    r.setCaption(QStringLiteral("ppNomeUsuario"), s.usuario);
}

// A page that starts inside the expense list carries no column titles of the movement table.
void IncomeStatementReport::ppDetailBand2AfterPrint(rpt::Report& r) {
    r.setVisible(kColumnTitles, false);
}

// Runs as the net-profit region prints, showing again the column titles that
// ppDetailBand2AfterPrint hid.
void IncomeStatementReport::ppRegion2Print(rpt::Report& r) {
    r.setVisible(kColumnTitles, true);
}

}  // namespace report

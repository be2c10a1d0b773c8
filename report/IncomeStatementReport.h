#pragma once
// IncomeStatementReport: the printed income statement, from the layout built into the module,
// over one statement value (report/IncomeStatement.h). Its pipelines read the value's result
// sets and its header the value's texts, so the screen's preview, the printer, PDF and PNG pages
// show exactly the statement they were given, whatever ran since.

#include <map>
#include <memory>
#include <optional>

#include "platform/reports/Report.h"
#include "platform/reports/TableSource.h"
#include "report/IncomeStatement.h"

namespace report {

class IncomeStatementReport {
public:
    IncomeStatementReport();
    ~IncomeStatementReport();
    IncomeStatementReport(const IncomeStatementReport&) = delete;
    IncomeStatementReport& operator=(const IncomeStatementReport&) = delete;

    // Readies the report for a statement that has rows; the report keeps its own copy.
    void setStatement(IncomeStatement statement);
    // The statement the report shows; none before setStatement.
    const IncomeStatement* statement() const { return statement_ ? &*statement_ : nullptr; }

    // Sends the ready report to the printer (printing to a file allowed).
    void print();

    // The layout the report prints, read once; the workbook takes its shape from it too.
    static const rpt::Layout& layout();
    // The statement's result set that a pipeline of the layout reads; null for another name.
    static const ResultTable* pipelineTable(const IncomeStatement& statement,
                                            const QString& pipeline);

    // The report, named as the layout names it.
    std::unique_ptr<rpt::Report> ppReport;

private:
    // Print-time handlers: the header from the statement, the logo; the column titles hidden
    // over the expense list and shown again at the net profit.
    void ppReportBeforePrint(rpt::Report& report);
    void ppDetailBand2AfterPrint(rpt::Report& report);
    void ppRegion2Print(rpt::Report& report);

    std::optional<IncomeStatement> statement_;
    std::map<QString, rpt::TableSource> sources_;  // by the layout's pipeline names
};

}  // namespace report

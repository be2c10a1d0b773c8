/*
 * Builds the report over the already open data and fills its header from the choices before
 * writing anything. It then prints the PDF and/or the PNG pages; the header look-up runs even when
 * both paths are empty.
 */
#include "app/FiguresReportOutput.h"

#include "report/IncomeStatementData.h"
#include "report/IncomeStatementReport.h"

void writeFiguresReport(report::IncomeStatementData& data, const report::HeaderChoices& choices,
                        const QString& pdfPath, const QString& pngDir) {
    report::IncomeStatementReport r(data);
    r.header = report::lookUpHeader(choices);
    if (!pdfPath.isEmpty()) report::printIncomeStatement(r, pdfPath);
    if (!pngDir.isEmpty()) report::writeIncomeStatementPngs(r, pngDir);
}

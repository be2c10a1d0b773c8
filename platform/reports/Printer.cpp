/*
 * Connects the report engine to Qt's printer. printToPrinter sets up a high-resolution QPrinter
 * from the layout's page, can show the print dialog with a proposed file, and then generates the
 * report and paints the chosen pages. printPages does the same for pages already generated,
 * without a dialog. Both paint through printRange, which turns a painter that fails to start or
 * finish into ReportError. installPrinter makes printToPrinter the printer device of every Report.
 */
#include "platform/reports/Printer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/reports/PrintToFile.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDevices.h"
#include "platform/reports/ReportError.h"

namespace rpt {
namespace {

void setUp(QPrinter& printer, const PageSetup& page, const QString& jobName,
           const QString& outputFileName) {
    // Full-page mode puts the origin at the paper's corner, because the margins are part of the
    // layout.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(page));
    printer.setDocName(jobName);
    if (!outputFileName.isEmpty()) printer.setOutputFileName(outputFileName);
}

// Paints the pages first..last (0-based) of a document that has pages.
void printRange(const Document& doc, QPrinter& printer, int first, int last) {
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(
            QStringLiteral("Não foi possível iniciar a impressão do relatório %1.").arg(doc.name));
    paintPages(doc, printer, painter, first, last);
    // The printer state is checked as well as end(), so a job the printer marks as failed also
    // throws.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("A impressão do relatório %1 falhou.").arg(doc.name));
}

}  // namespace

bool printToPrinter(Report& report, bool showDialog, bool allowPrintToFile,
                    const QString& outputFileName) {
    const Layout& layout = report.layout();
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, layout.page, layout.jobName(), outputFileName);
    if (showDialog) {
        QPrintDialog dialog(&printer);
        // A file is proposed only when the caller has not already fixed the output file.
        if (outputFileName.isEmpty()) proposePrintFile(dialog, printToFileProposal(layout));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    // The report is generated only after the dialog is accepted, so a cancelled dialog costs no
    // layout.
    DocumentPtr doc = report.generate();
    if (doc->pageCount() == 0) return true;
    int first = 0, last = doc->pageCount() - 1;
    // Dialog pages are 1-based, and fromPage 0 means no range. Example: with 5 pages and a range
    // of 4 to 9, first = clamp(3,0,4) = 3 and last = clamp(8,3,4) = 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    printRange(*doc, printer, first, last);
    return true;
}

void printPages(const Document& doc, const QString& jobName, const QString& outputFileName) {
    if (doc.pageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, doc.page, jobName, outputFileName);
    printRange(doc, printer, 0, doc.pageCount() - 1);
}

void installPrinter() {
    Report::setPrinterDevice(&printToPrinter);
}

}  // namespace rpt

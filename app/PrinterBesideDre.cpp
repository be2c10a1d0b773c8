/*
 * Installs a report print device that generates a report's pages in this process and hands them to
 * the drePrintPages entry of a library loaded beside dre. Any failure, a missing entry or a failed
 * print, is raised as rpt::ReportError.
 */
#include "app/PrinterBesideDre.h"

#include "app/LibraryBesideDre.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"

namespace {

bool printBesideDre(rpt::Report& report, bool /*showDialog*/, bool /*allowPrintToFile*/,
                    const QString& outputFileName) {
    const rpt::DocumentPtr pages = report.generate();
    // Static, so the library is looked up at the first print and then kept for the rest of the
    // process.
    static const LibraryBesideDre library("report", "libdre_print.so");
    using Print = bool (*)(const rpt::Document*, const QString*, const QString*, QString*);
    const auto print = library.entry<Print>("drePrintPages");
    if (!print) {
        if (library.loaded()) library.sayMissing("a entrada drePrintPages");
        throw rpt::ReportError(
            QStringLiteral("Não foi possível imprimir o relatório %1.").arg(report.name()));
    }
    const QString jobName = report.layout().jobName();
    QString error;
    // The entry fills error on failure, and that text becomes the ReportError's message.
    if (!print(pages.get(), &jobName, &outputFileName, &error)) throw rpt::ReportError(error);
    return true;
}

}  // namespace

void usePrinterBesideDre() {
    rpt::Report::setPrinterDevice(&printBesideDre);
}

#pragma once
// The printer device, with Qt's print dialog: built with the widgets and the print support, apart
// from the engine, so that a program that does not print links neither.

#include <QString>

#include "platform/reports/Document.h"

namespace rpt {

class Report;

// Shows the print dialog (printer or file) when asked, then generates the report and prints
// it. Returns false when the user cancels the dialog.
bool printToPrinter(Report& report, bool showDialog, bool allowPrintToFile,
                    const QString& outputFileName);

// Prints pages already generated, every one, without a dialog: on the default printer, or into
// outputFileName when one is given. ReportError when the printer fails.
void printPages(const Document& doc, const QString& jobName, const QString& outputFileName);

// Makes printToPrinter the printer of every report of the process (Report::setPrinterDevice).
void installPrinter();

}  // namespace rpt

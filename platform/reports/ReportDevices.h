#pragma once
// The output devices besides the screen: PDF file, PNG page images and the printer.

#include <QString>
#include <QStringList>

#include "platform/reports/Document.h"

namespace rpt {

class Report;

// Writes the pages to a PDF file with embedded fonts; the file appears whole or not at all.
// ReportError when it cannot be written.
void writePdf(const Document& doc, const QString& path);
// Writes page-001.png, page-002.png, ... into dir; returns the file paths.
QStringList writePngs(const Document& doc, const QString& dir, double dpi = 150);
// Shows the print dialog (printer or file) when asked, then generates the report and prints
// it. Returns false when the user cancels the dialog.
bool printToPrinter(Report& report, bool showDialog, bool allowPrintToFile,
                    const QString& outputFileName);

}  // namespace rpt

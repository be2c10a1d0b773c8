#pragma once
// The output devices besides the screen: PDF file, PNG page images and the printer.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include "platform/reports/Document.h"

namespace pout {
class OutputSet;
}

namespace rpt {

class Report;

// Writes the pages to a PDF file with embedded fonts ("-": standard output); the file appears
// whole or not at all (platform/output/OutputSet.h): ReportError when the pages cannot be drawn,
// pout::OutputError when the file cannot be written.
void writePdf(const Document& doc, const QString& path);
void writePdf(const Document& doc, QIODevice& device);
// Writes page-001.png, page-002.png, ... into dir, replacing the pages an earlier run left there;
// all pages or none. Returns the file paths.
QStringList writePngs(const Document& doc, const QString& dir, double dpi = 150);
// Writes the pages into an existing folder; returns the file names.
QStringList writePngsInto(const Document& doc, const QString& dir, double dpi);
// The same as part of a run's outputs, which the caller commits together.
void addPdf(const Document& doc, pout::OutputSet& outputs, const QString& path);
QStringList addPngs(const Document& doc, pout::OutputSet& outputs, const QString& dir,
                    double dpi = 150);

// Shows the print dialog (printer or file) when asked, then generates the report and prints
// it. Returns false when the user cancels the dialog.
bool printToPrinter(Report& report, bool showDialog, bool allowPrintToFile,
                    const QString& outputFileName);

}  // namespace rpt

#pragma once
// The output devices without a window: PDF file and PNG page images; and the painting that the
// printer (platform/reports/Printer.h) shares with them.

#include <QIODevice>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include "platform/reports/Document.h"

namespace pout {
class OutputSet;
}

class QPagedPaintDevice;
class QPainter;

namespace rpt {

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

// Paper as the layout gives it, drawn from its very corner (the margins are in the layout).
QPageLayout pageLayout(const PageSetup& page);
// Paints the pages first..last (0-based) on a paged device, one device page each.
void paintPages(const Document& doc, QPagedPaintDevice& device, QPainter& painter, int first,
                int last);

}  // namespace rpt

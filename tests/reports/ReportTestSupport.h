#pragma once
// Helpers for report tests: a report from inline layout JSON, and what its PDF prints, read
// back with poppler's pdftotext.

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/reports/Report.h"

namespace rpt::test {

std::unique_ptr<Report> reportFrom(const QByteArray& json);

struct Word {
    QString text;
    double x, y;   // top-left, in millimetres from the paper's corner
    int page;      // 1-based
    double right;  // the right edge, in millimetres
};

struct Printed {
    int pageCount = 0;
    QStringList pages;  // pdftotext -layout text of each page
    std::vector<Word> words;
    QString all() const { return pages.join(QLatin1Char('\f')); }
    // Words equal to text, in reading order.
    std::vector<Word> find(const QString& text) const;
};

// Generates the report to a PDF file and reads it back.
Printed printToPdf(Report& report);
// What a PDF file prints, page by page.
Printed readPdf(const QString& path);

}  // namespace rpt::test

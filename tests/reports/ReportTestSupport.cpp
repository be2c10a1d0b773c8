/*
 * Builds reports from inline layout JSON in the Brazilian Portuguese locale, prints them to a PDF
 * in a temporary directory, and reads that PDF back with two pdftotext runs: one with -layout for
 * the text of each page, and one with -bbox for each word's position. Both runs go through run,
 * which throws std::runtime_error when the tool does not finish or exits non-zero, so a failing
 * tool fails the test instead of giving empty output. printToPdf replaces the page count read from
 * the PDF with the printed document's own count.
 */
#include "ReportTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/reports/LayoutReader.h"

namespace rpt::test {
namespace {

// Waits up to 60 seconds; a timeout, a failed start or a non-zero exit throws with the tool's
// stderr in the message, otherwise stdout is returned decoded as UTF-8.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(p.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

std::unique_ptr<Report> reportFrom(const QByteArray& json) {
    auto report = std::make_unique<Report>(readLayout(json));
    report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return report;
}

// A linear scan keeps the order of words, which is page by page in the order pdftotext lists them;
// the match is exact and untrimmed, and no match gives an empty vector.
std::vector<Word> Printed::find(const QString& text) const {
    std::vector<Word> out;
    for (const Word& w : words)
        if (w.text == text) out.push_back(w);
    return out;
}

Printed printToPdf(Report& report) {
    // The directory and the PDF are removed when dir goes out of scope, so readPdf has to read the
    // file before this function returns.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    report.setOutputFileName(pdf);
    report.print(rpt::DeviceType::PdfFile);
    Printed out = readPdf(pdf);
    // The generated document's own page count replaces the one counted from pdftotext's form
    // feeds.
    out.pageCount = report.document()->pageCount();
    return out;
}

Printed readPdf(const QString& pdf) {
    Printed out;
    QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext ends every page with a form feed, so two pages print as "A\fB\f" and counting '\f'
    // gives 2.
    out.pageCount = int(text.count(QLatin1Char('\f')));  // one after every page
    out.pages = text.split(QLatin1Char('\f'));
    // Splitting "A\fB\f" gives "A", "B" and an empty tail; only a blank last part is dropped, so
    // pages matches pageCount while a blank page in the middle stays.
    if (!out.pages.isEmpty() && out.pages.last().trimmed().isEmpty()) out.pages.removeLast();
    // Word boxes: pdftotext -bbox gives points from the page's top-left corner.
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>"
                       "([^<]*)</word>"));
    // The text before the first "<page " is the document head and lands in chunks[0], so the loop
    // starts at 1 and p is the 1-based page number.
    const QStringList chunks = html.split(pageRe);
    for (int p = 1; p < chunks.size(); ++p) {
        for (auto it = wordRe.globalMatch(chunks[p]); it.hasNext();) {
            const auto m = it.next();
            QString word = m.captured(4);
            // Turns the four entities pdftotext writes in word text back into their characters
            // before words are compared.
            word.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            // Converts PDF points to millimetres: a point is 1/72 inch and an inch 25.4 mm, so 72
            // pt becomes 25.4 mm.
            const auto mm = [&](int i) { return m.captured(i).toDouble() / 72 * 25.4; };
            // The brace order follows Word's fields: text, x, y, page, then the right edge.
            out.words.push_back({word, mm(1), mm(2), p, mm(3)});
        }
    }
    return out;
}

}  // namespace rpt::test

// Pages per second of a synthetic 50-page banded report written to PDF: a Letter landscape
// table of 14 masked columns under repeated column titles, with running sums and a page
// footer, the shape of a long management report.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/Timing.h"
#include "platform/reports/LayoutReader.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDevices.h"
#include "platform/reports/TableSource.h"

namespace {

// The row search below grows the data until a generation reaches at least this many pages.
constexpr int kPages = 50;
// Each numeric column C0 to C11 gets a masked detail field and a bold sum in the group footer, and
// rows() fills a value for each.
constexpr int kColumns = 12;
// Each of the two timed steps runs this many times, and the figures printed are their medians.
constexpr int kRuns = 5;

// Places column i at left 40 + 18.5·i, so column 2 sits at 77 and column 11 at 243.5, ending at
// 261 within the 266-wide lines. The mask cycles with i % 3 between an integer mask with a
// negative section, three decimals and two decimals. extra is spliced after height, so it must be
// empty or begin with a comma.
QString column(int i, const QString& kind, const QString& extra) {
    const double left = 40 + i * 18.5;
    return QStringLiteral(
               R"({"type": "%1", "pipeline": "dados", "field": "C%2", "mask": "%3", "align": "right",
           "left": %4, "top": 0.5, "width": 17.5, "height": 3.2 %5})")
        .arg(kind)
        .arg(i)
        .arg(i % 3 == 0 ? QStringLiteral("#,0;-#,0")
                        : (i % 3 == 1 ? QStringLiteral("##,#0.000") : QStringLiteral("##,#0.00")))
        .arg(left)
        .arg(extra);
}

QByteArray layout() {
    QStringList detail{
        QStringLiteral(
            R"({"type": "dbText", "pipeline": "dados", "field": "CODIGO", "left": 1, "top": 0.5, "width": 6, "height": 3.2, "align": "right"})"),
        QStringLiteral(
            R"({"type": "dbText", "pipeline": "dados", "field": "NOME", "left": 8, "top": 0.5, "width": 30, "height": 3.2})")};
    QStringList totals{QStringLiteral(
        R"({"type": "label", "text": "TOTAL", "left": 1, "top": 0.5, "width": 20, "height": 3.2, "font": {"bold": true}})")};
    for (int i = 0; i < kColumns; ++i) {
        detail << column(i, QStringLiteral("dbText"), {});
        totals << column(i, QStringLiteral("sum"),
                         QStringLiteral(R"(, "resetGroup": "todos", "font": {"bold": true})"));
    }
    return QStringLiteral(R"({
  "name": "bench", "font": {"family": "Arial", "size": 7},
  "page": {"paper": "Letter", "orientation": "landscape"},
  "mainPipeline": "dados",
  "pageHeader": {"height": 22, "items": [
    {"type": "shape", "fill": "#c9c9c9", "outline": false, "left": 0, "top": 0, "width": 50, "height": 20},
    {"type": "label", "text": "Relatório de desempenho", "align": "right", "left": 150, "top": 14,
     "width": 116, "height": 6, "font": {"size": 14, "bold": true}},
    {"type": "line", "left": 0, "top": 21, "width": 266, "height": 1}]},
  "groups": [{"name": "todos", "header": {"height": 6, "items": [
    {"type": "line", "left": 0, "top": 0, "width": 266, "height": 6},
    {"type": "label", "text": "Grupos", "left": 1, "top": 1, "width": 30, "height": 4, "font": {"bold": true}},
    {"type": "line", "position": "bottom", "left": 0, "top": 0, "width": 266, "height": 6}]},
    "footer": {"height": 5, "items": [%2]}}],
  "detail": {"height": 3.7, "items": [%1]},
  "pageFooter": {"height": 4.5, "items": [
    {"type": "line", "left": 0, "top": 0, "width": 266, "height": 1},
    {"type": "systemVariable", "variable": "printDateTime", "mask": "dd/mm/yyyy hh:nn",
     "left": 180, "top": 0.5, "width": 30, "height": 4, "font": {"size": 8}},
    {"type": "systemVariable", "variable": "pageNofM", "left": 240, "top": 0.5, "width": 26, "height": 4, "font": {"size": 8}}]}
})")
        .arg(detail.join(QStringLiteral(",\n")), totals.join(QStringLiteral(",\n")))
        .toUtf8();
}

// Row r has code r + 1, a name and values (79.37·r + 13.7·i). Columns 3, 7 and 11 (i % 4 == 3) are
// negated, so row 0, column 3 holds -41.1.
rpt::TableSource rows(int count) {
    QStringList fields{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    for (int i = 0; i < kColumns; ++i) fields << QStringLiteral("C%1").arg(i);
    std::vector<QVariantList> data;
    for (int r = 0; r < count; ++r) {
        QVariantList row{r + 1, QStringLiteral("Grupo de produtos %1").arg(r + 1)};
        for (int i = 0; i < kColumns; ++i) row << (r * 79.37 + i * 13.7) * (i % 4 == 3 ? -1 : 1);
        data.push_back(row);
    }
    return rpt::TableSource(fields, data);
}

}  // namespace

// With a folder as argument, also leaves the PDF there (bench.pdf) and writes the pages as PNG
// images, for comparing the output of two builds; the print time is then fixed.
int main(int argc, char** argv) {
    // Set before QApplication is built, since the platform is chosen at construction; this lets
    // the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rpt::Report report(rpt::readLayout(layout()));
    report.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // With a folder given, the clock is fixed so the printDateTime in the footer matches between
    // builds and the PNGs can be compared.
    if (!outDir.isEmpty()) {
        QDir().mkpath(outDir);
        report.setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
    }
    // Find the row count that fills exactly kPages pages.
    int count = 40 * kPages;
    // The report keeps a pointer to data, so the loop reassigns this same object rather than
    // making a new one. Rows grow by 20 from 2000 until the first count that reaches kPages.
    rpt::TableSource data = rows(count);
    report.setDataSource(QStringLiteral("dados"), &data);
    while (report.generate()->pageCount() < kPages) {
        count += 20;
        data = rows(count);
    }
    // Deleted when main returns, so without a folder argument the PDF does not outlast the run.
    QTemporaryDir dir;
    const QString pdf =
        QDir(outDir.isEmpty() ? dir.path() : outDir).filePath(QStringLiteral("bench.pdf"));
    bench::printLoad();
    // Shared by the two steps: each PDF is written from the document made by the generate step
    // just before it, so their order in the list matters.
    rpt::DocumentPtr doc;
    // Each PDF is written from the pages generated just before it.
    const std::vector<bench::Timing> t =
        bench::timeInterleaved(kRuns, {
                                          [&] { doc = report.generate(); },
                                          [&] { rpt::writePdf(*doc, pdf); },
                                      });
    // Pages from the last generation feed the rates below; for example, 50 pages over medians of
    // 400 ms plus 600 ms gives 50 pages/s.
    const int pages = doc->pageCount();
    if (!outDir.isEmpty()) rpt::writePngs(*report.document(), outDir, 100);
    std::printf("synthetic report: %d rows, %d pages, PDF %lld bytes\n", count, pages,
                static_cast<long long>(QFileInfo(pdf).size()));
    // t follows the order of the steps: t[0] is generation and t[1] is PDF writing.
    std::printf("generate (%d runs): %s\n", kRuns, qPrintable(t[0].describe()));
    std::printf("PDF (%d runs): %s\n", kRuns, qPrintable(t[1].describe()));
    // On a machine shared with other work the elapsed time stretches with the load; the
    // processor time far less.
    std::printf("%.0f pages/s to PDF at the median wall time, %.0f at the median processor time\n",
                pages / ((t[0].medianWallMs + t[1].medianWallMs) / 1e3),
                pages / ((t[0].medianCpuMs + t[1].medianCpuMs) / 1e3));
    bench::printLoad();
    return 0;
}

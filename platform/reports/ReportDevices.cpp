/*
 * Draws generated documents onto paged devices and image files. pageLayout turns a PageSetup into
 * a full-page Qt layout. paintPages paints a range of pages through one shared TextGlyphs cache,
 * starting a new device page between pages. The PDF and PNG writers build on these two. Files go
 * through pout::OutputSet: the add functions register output in the caller's set, while
 * writePdf(path) and writePngs make their own set and commit it at once.
 */
#include "platform/reports/ReportDevices.h"

#include <malloc.h>

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <mutex>

#include "platform/output/OutputSet.h"
#include "platform/reports/PagePainter.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/TextGlyphs.h"

namespace rpt {
namespace {

// A page is drawn through buffers of several megabytes that are allocated and freed once per
// page. At the C library's default thresholds each one is a fresh mapping of the system's,
// paid in page faults and unmapping; kept in the heap, the next page reuses them. Set once per
// process, at its first paged output.
void keepPageBuffersInTheHeap() {
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        // 64 << 20 is 64 MiB: allocations smaller than that come from the heap instead of a fresh
        // mapping. 256 << 20 lets up to 256 MiB of free memory at the top of the heap stay
        // unreleased.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
    });
#endif
}

}  // namespace

QPageLayout pageLayout(const PageSetup& page) {
    // The size is always given portrait, with the short side first, and orientation is set
    // separately. Example: a 297 by 210 page marked landscape becomes a 210 by 297 size shown
    // landscape.
    const QSizeF portrait(toMm(std::min(page.width, page.height)),
                          toMm(std::max(page.width, page.height)));
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void paintPages(const Document& doc, QPagedPaintDevice& device, QPainter& painter, int first,
                int last) {
    keepPageBuffersInTheHeap();
    const double dpi = device.logicalDpiY();
    TextGlyphs glyphs;
    for (int i = first; i <= last; ++i) {
        // The device already has its first page open, so newPage is called only between pages.
        if (i > first) device.newPage();
        paintPage(doc, i, painter, dpi, &glyphs);
    }
}

void writePdf(const Document& doc, QIODevice& device) {
    QPdfWriter writer(&device);
    // QPdfWriter reports this resolution as its logical dpi, which paintPages reads to scale the
    // pages.
    writer.setResolution(1200);
    writer.setTitle(doc.title.isEmpty() ? doc.name : doc.title);
    writer.setCreator(doc.name);
    writer.setPageLayout(pageLayout(doc.page));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Não foi possível gerar o PDF."));
    paintPages(doc, writer, painter, 0, std::max(0, doc.pageCount() - 1));
    painter.end();
}

void writePdf(const Document& doc, const QString& path) {
    pout::OutputSet outputs;
    addPdf(doc, outputs, path);
    outputs.commit();
}

void addPdf(const Document& doc, pout::OutputSet& outputs, const QString& path) {
    writePdf(doc, outputs.file(path));
}

QStringList writePngsInto(const Document& doc, const QString& dir, double dpi) {
    QStringList files;
    TextGlyphs glyphs;
    // The pixel size is rounded once, so every page image has the same dimensions.
    const QSize size(qRound(toPixels(doc.page.width, dpi)), qRound(toPixels(doc.page.height, dpi)));
    for (int i = 0; i < doc.pageCount(); ++i) {
        QImage image(size, QImage::Format_RGB32);
        // QImage stores resolution per meter: 150 dpi gives 150 / 0.0254 ≈ 5905.5, which rounds to
        // 5906.
        const int dpm = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        // An RGB32 image starts with undefined contents, so it is filled white before painting.
        image.fill(Qt::white);
        {
            // The painter is scoped so that it ends before the image is saved.
            QPainter painter(&image);
            paintPage(doc, i, painter, dpi, &glyphs);
        }
        // Names are 1-based and zero-padded to three digits: index 0 becomes page-001.png. A
        // thousandth page gives page-1000.png, which the name pattern below still accepts.
        const QString name = QStringLiteral("page-%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
        QFile file(QDir(dir).filePath(name));
        // Saved through a file of our own, so that a short write (a full disk) is seen.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.flush())
            throw ReportError(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(file.fileName()));
        file.close();
        // close() flushes once more, and its error catches a failure that the earlier flush did
        // not show.
        if (file.error() != QFileDevice::NoError)
            throw ReportError(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(file.fileName()));
        files << name;
    }
    return files;
}

namespace {
const QRegularExpression& pageFileNames() {
    // This pattern matches exactly the names that writePngsInto produces, and it is passed to
    // pageFolder along with the folder.
    static const QRegularExpression names(QStringLiteral("^page-\\d{3,}\\.png$"));
    return names;
}
}  // namespace

QStringList addPngs(const Document& doc, pout::OutputSet& outputs, const QString& dir, double dpi) {
    const QStringList names = writePngsInto(doc, outputs.pageFolder(dir, pageFileNames()), dpi);
    QStringList files;
    // The returned paths are joined to dir itself, not to the folder the pages were written into.
    for (const QString& name : names) files << QDir(dir).filePath(name);
    return files;
}

QStringList writePngs(const Document& doc, const QString& dir, double dpi) {
    pout::OutputSet outputs;
    const QStringList files = addPngs(doc, outputs, dir, dpi);
    outputs.commit();
    return files;
}

}  // namespace rpt

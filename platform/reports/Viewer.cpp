/*
 * Shows one page of a report's document at a time in a scroll area, painting it from a cached
 * image rendered at the resolution the zoom gives. setReport registers a screen callback with the
 * report, so each new document arrives through setDocument, which goes back to the first page,
 * resets the scroll bars and sets the status. The zoom setting, dead space and viewport size
 * together fix pageDpi, and the page's pixel size and the scroll ranges follow from it, so each
 * setter that changes one of them calls updateScrollBars. The cached image is redrawn only when
 * the page or the dpi differs from the ones it was drawn at.
 */
#include "platform/reports/Viewer.h"

#include <QPainter>
#include <QScrollBar>

#include "platform/reports/PagePainter.h"
#include "platform/reports/Report.h"

namespace rpt {

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

Viewer::~Viewer() {
    // Detaching removes the screen callback, which captures this, so the report cannot call into a
    // destroyed viewer.
    setReport(nullptr);
}

void Viewer::setReport(Report* report) {
    // A screenId_ of 0 means no callback is registered.
    if (report_ && screenId_) report_->removeScreen(screenId_);
    report_ = report;
    screenId_ = 0;
    if (report_) {
        screenId_ = report_->addScreen([this](const DocumentPtr& doc) { setDocument(doc); });
    }
}

void Viewer::setDocument(DocumentPtr doc) {
    doc_ = std::move(doc);
    // page_ is -1 for a document without pages; cachePage_ of -1 forces a redraw even when the new
    // document shows the same page index.
    page_ = pageCount() > 0 ? 0 : -1;
    cachePage_ = -1;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged();
    setStatus(pageCount() > 0 ? QStringLiteral("Página %1 de %2").arg(1).arg(pageCount())
                              : QStringLiteral("Relatório sem páginas"));
}

void Viewer::gotoPage(int pageNo) {
    // The early return also keeps clamp below from getting an upper bound (0) under its lower
    // bound (1).
    if (pageCount() == 0) return;
    // Clamped to 1..pageCount, then made 0-based: with 10 pages, 0 gives index 0 and 12 gives
    // index 9.
    const int target = std::clamp(pageNo, 1, pageCount()) - 1;
    if (target == page_) return;
    page_ = target;
    viewport()->update();
    emit pageChanged();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(pageCount()));
}

void Viewer::setZoomSetting(ZoomSetting setting) {
    zoom_ = setting;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    setZoomSetting(ZoomSetting::Percentage);
}

void Viewer::setDeadSpace(int pixels) {
    deadSpace_ = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

bool Viewer::print() {
    if (!report_) return false;
    return report_->print(rpt::DeviceType::Printer);
}

void Viewer::setStatus(const QString& text) {
    if (text == status_) return;
    status_ = text;
    emit statusChanged(status_);
}

double Viewer::pageDpi() const {
    const double screenDpi = logicalDpiX();
    if (!doc_) return screenDpi;
    // Page lengths are thousandths of a millimetre, 25400 to the inch: a width of 210000 is about
    // 8.27 in.
    const double widthIn = doc_->page.width / 25400.0, heightIn = doc_->page.height / 25400.0;
    // At least 1 pixel, so the dpi stays positive when the viewport is smaller than the dead
    // space.
    const double availW = std::max(1, viewport()->width() - 2 * deadSpace_);
    const double availH = std::max(1, viewport()->height() - 2 * deadSpace_);
    switch (zoom_) {
        case ZoomSetting::PageWidth:
            // An available width of 740 px over 8.27 in gives about 89.5 dpi.
            return availW / widthIn;
        case ZoomSetting::WholePage:
            return std::min(availW / widthIn, availH / heightIn);
        case ZoomSetting::Percentage:
            break;
    }
    // The percentage scales the screen's logical dpi: 150 % of 96 dpi is 144 dpi.
    return screenDpi * percent_ / 100.0;
}

QSize Viewer::pageSizePixels() const {
    if (!doc_) return {};
    const double dpi = pageDpi();
    return {qRound(toPixels(doc_->page.width, dpi)), qRound(toPixels(doc_->page.height, dpi))};
}

int Viewer::verticalRange() const {
    // The bar's maximum plus the visible height gives the whole extent back.
    return verticalScrollBar()->maximum() + clientHeight();
}
int Viewer::horizontalRange() const {
    return horizontalScrollBar()->maximum() + clientWidth();
}
int Viewer::clientHeight() const {
    return viewport()->height();
}
int Viewer::clientWidth() const {
    return viewport()->width();
}

void Viewer::updateScrollBars() {
    const QSize page = pageSizePixels();
    // Without a document the size is empty, so both ranges become 0.
    const QSize total = page.isEmpty() ? QSize() : page + QSize(2 * deadSpace_, 2 * deadSpace_);
    const QSize client = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, total.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
}

const QImage& Viewer::pageImage() {
    const double dpi = pageDpi();
    // Exact comparison: any change of dpi, such as a resize under PageWidth, redraws the page.
    if (cachePage_ != page_ || cacheDpi_ != dpi) {
        cache_ = QImage(pageSizePixels(), QImage::Format_RGB32);
        cache_.fill(Qt::white);
        QPainter painter(&cache_);
        paintPage(*doc_, page_, painter, dpi);
        cachePage_ = page_;
        cacheDpi_ = dpi;
    }
    return cache_;
}

void Viewer::paintEvent(QPaintEvent*) {
    if (!doc_ || page_ < 0) return;
    QPainter painter(viewport());
    const QImage& image = pageImage();
    // Centres a page narrower than the available width; a wider one gets 0 and is scrolled
    // instead.
    const int extraX = std::max(0, viewport()->width() - image.width() - 2 * deadSpace_) / 2;
    const QPoint at(deadSpace_ + extraX - horizontalScrollBar()->value(),
                    deadSpace_ - verticalScrollBar()->value());
    // The shadow is painted first and the image over it, so only its right and bottom edges show.
    painter.fillRect(QRect(at + QPoint(3, 3), image.size()), Qt::black);  // shadow
    painter.drawImage(at, image);
}

// Scrolling repaints from the cached image; paintEvent reads the position from the bars.
void Viewer::scrollContentsBy(int, int) {
    viewport()->update();
}

void Viewer::resizeEvent(QResizeEvent* event) {
    // The base class runs first so the viewport already has its new size when the ranges are
    // computed.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

}  // namespace rpt

#pragma once
// The page viewer: shows the generated pages of a report one at a time, with dead space around
// the page, zoom to page width, whole page or a percentage, page navigation and a status text.
// Attached to a report, it is that report's screen device: each screen generation lands here.

#include <QAbstractScrollArea>
#include <QImage>

#include "platform/reports/Document.h"

namespace rpt {

class Report;

class Viewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // The report must outlive the viewer or be detached with setReport(nullptr).
    void setReport(Report* report);
    Report* report() const { return report_; }
    // Shows these pages from the first one.
    void setDocument(DocumentPtr doc);
    DocumentPtr document() const { return doc_; }

    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    int absolutePageNo() const { return page_ + 1; }  // 1-based; 0 without pages
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }
    // Page numbers outside the report go to the nearest page.
    void gotoPage(int pageNo);

    void setZoomSetting(ZoomSetting setting);
    ZoomSetting zoomSetting() const { return zoom_; }
    void setZoomPercentage(int percent);  // also switches to ZoomSetting::Percentage
    int zoomPercentage() const { return percent_; }
    void setDeadSpace(int pixels);
    int deadSpace() const { return deadSpace_; }

    QString status() const { return status_; }

    // Prints the report through its printer device (a new generation, print dialog as the
    // report is set). False when cancelled or without report.
    bool print();

    // Scroll geometry as the preview's keyboard rules use it: position and increment are the
    // bars' value and single step; the range is the whole extent, so the bottom of the page is
    // at range - clientHeight.
    int verticalRange() const;
    int horizontalRange() const;
    int clientHeight() const;
    int clientWidth() const;

signals:
    void pageChanged();
    void statusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pageDpi() const;
    QSize pageSizePixels() const;
    void updateScrollBars();
    void setStatus(const QString& text);
    const QImage& pageImage();

    Report* report_ = nullptr;
    int screenId_ = 0;
    DocumentPtr doc_;
    int page_ = -1;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    int deadSpace_ = 30;
    QString status_;
    QImage cache_;
    int cachePage_ = -1;
    double cacheDpi_ = 0;
};

}  // namespace rpt

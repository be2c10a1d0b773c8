// The page viewer on the offscreen platform: pages arrive by a screen generation, navigation,
// zoom and the scroll geometry that the preview's keys rely on.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"
#include "platform/reports/Viewer.h"

using namespace rpt;
using namespace rpt::test;

namespace {

// Before each test, the viewer is sized 600 × 400, given the report and shown, and the test waits
// until the offscreen window is exposed.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        report = reportFrom(pageLayout(numberedDetail()));
        report->setDataSource(QStringLiteral("principal"), &rows);
        viewer.resize(600, 400);
        viewer.setReport(report.get());
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }
    // Members are destroyed in reverse order, so the viewer goes first, before the report and rows
    // it points to; 15 numbered rows make three pages.
    TableSource rows = numberedRows(15);  // 3 pages
    std::unique_ptr<Report> report;
    Viewer viewer;
};

TEST_F(ViewerTest, ScreenGenerationShowsTheFirstPageAndNavigationMovesThroughThem) {
    QSignalSpy pages(&viewer, &Viewer::pageChanged);
    QSignalSpy status(&viewer, &Viewer::statusChanged);
    EXPECT_EQ(viewer.pageCount(), 0);
    // The count stays 0 until a screen generation hands the pages to the viewer.
    ASSERT_TRUE(report->print(rpt::DeviceType::Screen));
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de 3"));
    // One status signal is emitted for the generation.
    EXPECT_EQ(status.count(), 1);

    struct Step {
        std::function<void()> action;
        int expected;
    };
    // Moves past either end, and gotoPage with 99 or 0, stay within pages 1 to 3.
    const Step steps[] = {
        {[&] { viewer.nextPage(); }, 2},  {[&] { viewer.lastPage(); }, 3},
        {[&] { viewer.nextPage(); }, 3},  {[&] { viewer.priorPage(); }, 2},
        {[&] { viewer.firstPage(); }, 1}, {[&] { viewer.priorPage(); }, 1},
        {[&] { viewer.gotoPage(3); }, 3}, {[&] { viewer.gotoPage(99); }, 3},
        {[&] { viewer.gotoPage(0); }, 1},
    };
    for (const Step& s : steps) {
        s.action();
        EXPECT_EQ(viewer.absolutePageNo(), s.expected);
    }
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de 3"));
    // Of the nine steps, six change the page (1→2, 2→3, 3→2, 2→1, 1→3, 3→1); nextPage at 3,
    // priorPage at 1 and gotoPage(99) at 3 emit nothing.
    EXPECT_EQ(pages.count(), 1 + 6);  // the generation, then each real change
}

TEST_F(ViewerTest, ZoomSettingsScaleThePageAndTheScrollRange) {
    report->print(rpt::DeviceType::Screen);
    const int client = viewer.clientHeight();
    // Applies the setting, lets queued events settle the layout, then reads the vertical scroll
    // range.
    auto rangeFor = [&](auto set) {
        set();
        QCoreApplication::processEvents();
        return viewer.verticalRange();
    };
    // Page width: the 100 mm page fills the width between the 30 px margins, and is square.
    const int pageWidth = rangeFor([&] { viewer.setZoomSetting(Viewer::ZoomSetting::PageWidth); });
    EXPECT_NEAR(pageWidth, viewer.clientWidth(), 2);
    // A whole page fits the client height exactly, so the scroll bar has nothing to scroll.
    EXPECT_EQ(rangeFor([&] { viewer.setZoomSetting(Viewer::ZoomSetting::WholePage); }), client);
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);
    const int at100 = rangeFor([&] { viewer.setZoomPercentage(100); });
    const int at150 = rangeFor([&] { viewer.setZoomPercentage(150); });
    EXPECT_EQ(viewer.zoomSetting(), Viewer::ZoomSetting::Percentage);
    // Pixels of 100 mm at 100%: at 96 dpi that is 377.95 px, plus 60 for the two 30 px margins;
    // the range never drops below the client height, so both sides are clamped to it.
    const double mmAt100 = viewer.logicalDpiX() / 25.4 * 100;
    EXPECT_NEAR(std::max(at100, client), std::max(int(mmAt100) + 60, client), 2);
    // Without the margins, the page height scales with the zoom: at 150% it is 1.5 times the 100%
    // height.
    EXPECT_NEAR(at150 - 60, (at100 - 60) * 1.5, 2);
    // The bottom of the page is at range - client height.
    viewer.verticalScrollBar()->setValue(viewer.verticalRange() - viewer.clientHeight());
    // Scrolling to range minus client height reaches the scroll bar's maximum, which is where the
    // preview's keys place the bottom of the page.
    EXPECT_EQ(viewer.verticalScrollBar()->value(), viewer.verticalScrollBar()->maximum());
    EXPECT_GT(viewer.verticalScrollBar()->singleStep(), 0);
}

TEST_F(ViewerTest, ShowsThePageOnGreyDeadSpace) {
    report->print(rpt::DeviceType::Screen);
    viewer.setZoomSetting(Viewer::ZoomSetting::WholePage);
    const QImage shot = viewer.grab().toImage();
    // With the whole page shown, y = 10 lies in the top margin, painted in the palette's Dark
    // colour; the centre falls on the white page.
    EXPECT_EQ(shot.pixel(viewer.width() / 2, 10), viewer.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(viewer.width() / 2, viewer.height() / 2), QColor(Qt::white).rgb());
}

TEST_F(ViewerTest, DetachedViewerNoLongerReceivesPages) {
    // Passing nullptr detaches the viewer, so the following generation leaves it with no pages.
    viewer.setReport(nullptr);
    report->print(rpt::DeviceType::Screen);
    EXPECT_EQ(viewer.pageCount(), 0);
}

}  // namespace

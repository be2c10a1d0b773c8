// Where the window's report goes: "&Visualiza" into the preview, "&Imprime" to the printer.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "framework/U_Preview.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

// The window set to January 2024 with a movement, its reports going where a user's go.
class ReportOutput : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        w().reportDestination = nullptr;
        w().Edt_DataInicio->setDate(QDate(2024, 1, 1));
        w().Edt_DataFim->setDate(QDate(2024, 1, 31));
        someMovement();
    }
};

TEST_P(ReportOutput, VisualizaShowsTheReportPagesInThePreviewEachTimeAndReleasesIt) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        bool seen = false;
        rpt::DocumentPtr shown;
        QTimer watcher;  // looks for the preview while it is shown modally
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
            if (!preview) return;
            watcher.stop();
            seen = true;
            preview->activateWindow();
            if (QTest::qWaitForWindowActive(preview)) {  // the page box generates the report
                EXPECT_EQ(F_Preview, preview);
                EXPECT_EQ(preview->ppViewer1->report(), w().ppReport.get());
                shown = preview->ppViewer1->document();
                EXPECT_EQ(preview->ppViewer1->pageCount(), 1);
            }
            preview->B_Sair->click();
        });
        watcher.start(10);
        click(w().B_Visualiza);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(w().ppReport->deviceType(), rpt::DeviceType::Screen);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, w().ppReport->document());  // the pages of this run's generation
        EXPECT_EQ(F_Preview, nullptr);
        EXPECT_TRUE(w().findChildren<TF_Preview*>().isEmpty());
    }
}

TEST_P(ReportOutput, ImprimeSendsTheReportToThePrinterDevice) {
    // Offscreen there is no printer: the printer device prints to a file without its dialog.
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    w().ppReport->setShowPrintDialog(false);
    w().ppReport->setAllowPrintToFile(false);
    w().ppReport->setOutputFileName(printed);
    click(w().B_Imprime);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(w().ppReport->deviceType(), rpt::DeviceType::Printer);
    EXPECT_TRUE(w().ppReport->allowPrintToFile());
    const rpt::test::Printed out = rpt::test::readPdf(printed);
    ASSERT_EQ(out.pageCount, 1);
    EXPECT_TRUE(
        out.pages[0].contains(QString::fromUtf8("Demonstrativo do Resultado do Exercício")));
    EXPECT_TRUE(out.pages[0].contains(QStringLiteral("Almoxarifado Estoque: 1,2")))
        << out.pages[0].toStdString();
}

DRE_INSTANTIATE_ENGINES(ReportOutput);

}  // namespace
}  // namespace windowtest

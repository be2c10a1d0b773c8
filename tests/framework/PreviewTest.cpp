/*
 * Tests TF_Preview on a report of three pages: how often it generates, counted through the
 * report's beforePrint handler, the page box NumEdit1 and its Enter, paging and scrolling by key,
 * the page buttons, the zoom list, the menu shortcuts, and a failing generation. Execute is modal,
 * so execute() queues the steps with a zero-delay single shot that runs inside the modal loop once
 * the window is active, then closes the window so Execute returns. A fixture may call execute more
 * than once, reusing the same window and report.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "framework/U_Preview.h"
#include "platform/reports/LayoutReader.h"
#include "platform/reports/Report.h"
#include "platform/reports/TableSource.h"
#include "platform/ui/MessageBox.h"

namespace {

// Seventy numbered lines of 10 mm on A4: three pages.
const QByteArray kLayout = R"({
  "name": "ppReport",
  "page": {"paper": "A4", "orientation": "portrait",
           "margins": {"top": 6.35, "bottom": 6.35, "left": 6.35, "right": 6.35}},
  "pipelines": [{"name": "Linhas"}],
  "mainPipeline": "Linhas",
  "beforePrint": "contarGeracao",
  "detail": {"height": 10, "items": [
    {"type": "dbText", "pipeline": "Linhas", "field": "N", "left": 0, "top": 0,
     "width": 30, "height": 5}]}
})";

struct PreviewFixture : ::testing::Test {
    rpt::TableSource lines;
    std::unique_ptr<rpt::Report> report;
    // Counts calls of the contarGeracao handler, which the layout names as its beforePrint.
    int generations = 0;
    std::function<void()> failGeneration;  // set to make the next generations fail
    TF_Preview window;

    PreviewFixture() {
        std::vector<QVariantList> rows;
        for (int n = 1; n <= 70; ++n) rows.push_back({n});
        lines.setRows({QStringLiteral("N")}, rows);
        report = std::make_unique<rpt::Report>(rpt::readLayout(kLayout));
        report->setDataSource(QStringLiteral("Linhas"), &lines);
        // The count goes up before failGeneration runs, so a failed generation still counts.
        report->setHandler(QStringLiteral("contarGeracao"), [this](rpt::Report&) {
            ++generations;
            if (failGeneration) failGeneration();
        });
    }

    // Runs steps while the preview is shown modally; closes it afterwards if the steps did not.
    void execute(std::function<void()> steps) {
        // The single shot fires only once the event loop runs, which here is the modal loop inside
        // Execute below.
        QTimer::singleShot(0, &window, [this, steps = std::move(steps)] {
            window.activateWindow();
            if (QTest::qWaitForWindowActive(&window)) {
                QCoreApplication::processEvents();
                steps();
            } else {
                ADD_FAILURE() << "the preview never became active";
            }
            // Closing ends the modal loop, so execute returns even when steps fail or leave the
            // window open.
            if (window.isVisible()) window.close();
        });
        window.Execute(*report);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    QScrollBar* vertical() { return window.ppViewer1->verticalScrollBar(); }
    // Pages are numbered from 1, as the checks against 1 to 3 show.
    int page() { return window.ppViewer1->absolutePageNo(); }
};

TEST_F(PreviewFixture, ShowingGeneratesOnceWhenThePageBoxFirstGetsTheFocus) {
    execute([&] {
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        EXPECT_EQ(generations, 1);
        EXPECT_EQ(window.ppViewer1->pageCount(), 3);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 1 de 3"));
        // Ctrl+Z moves to the zoom list and Down picks an item, which sends the focus back to the
        // page box; Ctrl+G, the failure test shows, brings the focus back too, but the report,
        // already generated, is not generated again.
        press(Qt::Key_Z, Qt::ControlModifier);  // to the zoom list and back through a choice
        EXPECT_TRUE(window.AdrockComboBox1->hasFocus());
        press(Qt::Key_Down);
        EXPECT_TRUE(window.NumEdit1->hasFocus());
        press(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(generations, 1);
    });
    EXPECT_EQ(generations, 1);
    // A second showing of the same window starts with the first zoom item and generates again.
    execute([&] { EXPECT_EQ(window.AdrockComboBox1->currentIndex(), 0); });
    EXPECT_EQ(generations, 2);  // a new showing generates anew
}

TEST_F(PreviewFixture, TypedPageNumberAndEnterShowThatPageAndTheEnterIsRefused) {
    execute([&] {
        QSignalSpy beeps(window.NumEdit1, &TNumEdit::beeped);
        press(Qt::Key_3);
        // Return shows the typed page but is itself refused, hence one beep.
        press(Qt::Key_Return);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(window.NumEdit1->text(), QStringLiteral("3"));
        // The keypad's Enter, with its modifier, is the same Enter.
        window.NumEdit1->selectAll();
        press(Qt::Key_2, Qt::KeypadModifier);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(window.NumEdit1->text(), QStringLiteral("2"));
    });
}

TEST_F(PreviewFixture, APageBeyondTheReportShowsTheNearestAndThePageBoxSaysWhich) {
    execute([&] {
        const int last = window.ppViewer1->pageCount();
        // The second 99 changes no page: the box must still say which one is shown.
        const std::pair<QString, int> cases[] = {{"99", last}, {"99", last}, {"0", 1}};
        for (const auto& [typed, shown] : cases) {
            SCOPED_TRACE(typed.toStdString());
            window.NumEdit1->selectAll();
            // Qt::Key_0 to Qt::Key_9 equal the character codes of the digits, so the digit
            // converts directly.
            for (const QChar digit : typed) press(Qt::Key(digit.unicode()));
            press(Qt::Key_Return);
            EXPECT_EQ(page(), shown);
            EXPECT_EQ(window.NumEdit1->text(), QString::number(shown));
        }
    });
}

TEST_F(PreviewFixture, PageDownAtTheBottomGoesToTheNextTopAndPageUpBackToTheBottom) {
    execute([&] {
        // Button 5 steps to the next page, as the page button test shows.
        window.SpeedButton5->click();
        ASSERT_EQ(page(), 2);
        ASSERT_GT(vertical()->maximum(), 0) << "the page must be taller than the viewer";
        // Within a page, PageDown scrolls ten single steps, capped at the bottom; at the bottom it
        // goes to the top of the next page, and PageUp from there returns to the bottom of the
        // previous one.
        press(Qt::Key_PageDown);  // within the page: ten steps down
        EXPECT_EQ(vertical()->value(),
                  std::min(vertical()->maximum(), 10 * vertical()->singleStep()));
        press(Qt::Key_End);
        EXPECT_EQ(vertical()->value(), vertical()->maximum());
        press(Qt::Key_PageDown);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(vertical()->value(), 0);
        press(Qt::Key_PageUp);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(vertical()->value(), vertical()->maximum());
        EXPECT_EQ(window.NumEdit1->Value(), 2);
    });
}

TEST_F(PreviewFixture, CtrlHomeAndEndChangePageHomeAndEndScrollTheCurrentOne) {
    execute([&] {
        // With Ctrl, End and Home go to the last and first page; without it they scroll the
        // current page to its bottom and top.
        press(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(window.NumEdit1->Value(), 3);
        press(Qt::Key_End);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(vertical()->value(), vertical()->maximum());
        press(Qt::Key_Home);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(vertical()->value(), 0);
        press(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(page(), 1);
        press(Qt::Key_Down);
        EXPECT_EQ(vertical()->value(), vertical()->singleStep());
    });
}

TEST_F(PreviewFixture, PageButtonsMoveTheViewerAndThePageBoxFollows) {
    execute([&] {
        // From page 1: button 6 goes to the last page, 4 back one, 3 to the first and 5 forward
        // one.
        window.SpeedButton6->click();
        EXPECT_EQ(window.NumEdit1->Value(), 3);
        window.SpeedButton4->click();
        EXPECT_EQ(window.NumEdit1->Value(), 2);
        EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 2 de 3"));
        window.SpeedButton3->click();
        EXPECT_EQ(window.NumEdit1->Value(), 1);
        window.SpeedButton5->click();
        EXPECT_EQ(window.NumEdit1->Value(), 2);
    });
}

TEST_F(PreviewFixture, EachZoomItemSetsTheViewerAndReturnsToThePageBox) {
    using Z = rpt::Viewer::ZoomSetting;
    const struct {
        const char* item;
        Z setting;
        // "Tamanho Normal" and "100%" both mean 100 percent; whole page and page width take no
        // percentage.
        int percent;  // checked for percentage settings only
    } cases[] = {{"Página Inteira", Z::WholePage, 0},
                 {"Tamanho Normal", Z::Percentage, 100},
                 {"10%", Z::Percentage, 10},
                 {"25%", Z::Percentage, 25},
                 {"50%", Z::Percentage, 50},
                 {"75%", Z::Percentage, 75},
                 {"100%", Z::Percentage, 100},
                 {"150%", Z::Percentage, 150},
                 {"Largura da Página", Z::PageWidth, 0}};
    execute([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.item);
            // The focus starts on the list so that each choice can be seen returning it to the
            // page box.
            window.AdrockComboBox1->setFocus();
            window.AdrockComboBox1->setCurrentText(QString::fromUtf8(c.item));
            EXPECT_EQ(window.ppViewer1->zoomSetting(), c.setting);
            if (c.setting == Z::Percentage) {
                EXPECT_EQ(window.ppViewer1->zoomPercentage(), c.percent);
            }
            EXPECT_TRUE(window.NumEdit1->hasFocus());
        }
        // Changing the zoom never generates the report again.
        EXPECT_EQ(generations, 1);
    });
}

TEST_F(PreviewFixture, MenuShortcutsPrintFocusAndClose) {
    QTemporaryDir dir;
    // No print dialog and a file in a temporary folder, so Ctrl+P prints straight to that file.
    report->setShowPrintDialog(false);
    report->setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    execute([&] {
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QFile::exists(report->outputFileName()));
        EXPECT_EQ(generations, 2);  // the print is a generation of its own
        press(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(window.AdrockComboBox1->hasFocus());
        // Escape closes the window whether the focus is in the zoom list or, in the next showing,
        // the page box.
        press(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    execute([&] {
        ASSERT_TRUE(window.NumEdit1->hasFocus());
        press(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
}

TEST_F(PreviewFixture, FailedGenerationIsReportedAndRetriedAtTheNextEntry) {
    pui::MessageRecorder messages;
    // The exception's text is shown as the message, and the window stays open.
    failGeneration = [] { throw std::runtime_error("ORA-00942: tabela inexistente"); };
    execute([&] {
        ASSERT_EQ(messages.texts(), QStringList{"ORA-00942: tabela inexistente"});
        EXPECT_TRUE(window.isVisible());
        failGeneration = nullptr;
        // Leaving the page box and coming back retries; the failed attempt counts, so the
        // successful one is the second.
        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(generations, 2);
        EXPECT_EQ(window.ppViewer1->pageCount(), 3);
    });
}

TEST_F(PreviewFixture, PageBoxValueThatIsNoIntegerIsReportedAndThePageStays) {
    pui::MessageRecorder messages;
    execute([&] {
        window.NumEdit1->setDecimals(1);
        // Set with one decimal allowed so the text is taken as typed; Return must report it and
        // stay on page 1.
        window.NumEdit1->setText(QStringLiteral("2,5"));  // as pasted
        press(Qt::Key_Return);
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(messages.texts(), QStringList{"'2,5' não é um número de página válido."});
    });
}

}  // namespace

// The clock check of the report window's opening, with the module linked in so that the local
// clock can be set at an exact distance from the server's reading.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "module/ModuleLifecycle.h"
#include "platform/ui/MessageBox.h"
#include "report/OpenReportWindow.h"
#include "tests/module/WhileModal.h"
#include "tests/support/ErpTest.h"

namespace {

constexpr qint64 kMinute = 60;

class ClockCheckTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ErpTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lifecycle::DBSync(&c());
    }
    void TearDown() override {
        report::setLocalClock({});
        lifecycle::LibExit();
        ErpTest::TearDown();
    }

    // Opens a window with the local clock that many seconds after the server's (before, when
    // negative); returns whether the window was shown. A modal window is closed by its button.
    bool openWith(qint64 localMinusServer, bool modal) {
        clockReadings = 0;
        report::setLocalClock([this, localMinusServer](const QDateTime& server) {
            ++clockReadings;
            return server.addSecs(localMinusServer);
        });
        bool shown = false;
        {
            moduletest::WhileModal user([&](QWidget* window) {
                shown = window->objectName() == "F_RDemonstrativoResultadoExercicio";
                QTest::mouseClick(window->findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            });
            lifecycle::Ex_F_RDemonstrativoResultadoExercicio(modal);
        }
        return modal ? shown : F_RDemonstrativoResultadoExercicio->isVisible();
    }

    pui::MessageRecorder boxes;
    int clockReadings = 0;
};

TEST_P(ClockCheckTest, AModalWindowOpensOnlyWithinThreeHoursOfTheServerClock) {
    const struct {
        qint64 localMinusServer;
        bool shown;
    } cases[] = {
        {179 * kMinute, true},  {-179 * kMinute, true}, {180 * kMinute, true},
        {-180 * kMinute, true}, {181 * kMinute, false}, {-181 * kMinute, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localMinusServer);
        boxes.clear();
        EXPECT_EQ(openWith(c.localMinusServer, true), c.shown);
        EXPECT_EQ(clockReadings, 1);
        EXPECT_TRUE(F_RDemonstrativoResultadoExercicio.isNull());  // freed either way
        if (c.shown) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text,
                      "Data/hora do servidor é muito diferente do computador local.");
            EXPECT_EQ(boxes.shown()[0].icon, pui::MessageIcon::Warning);
        }
    }
}

TEST_P(ClockCheckTest, AWindowThatIsNotModalOpensWhateverTheClocksSay) {
    for (qint64 localMinusServer : {300 * kMinute, -300 * kMinute}) {
        EXPECT_TRUE(openWith(localMinusServer, false));
        EXPECT_EQ(clockReadings, 1);  // the clocks are still read
    }
    EXPECT_TRUE(boxes.shown().empty());
}

DRE_INSTANTIATE_ENGINES(ClockCheckTest);

}  // namespace

/*
 * Builds the report window for every window test and shows it active. Its reportDestination is
 * replaced, so a run only records its toPrinter flag in produced. The input helpers make the
 * window active again after each action.
 */
#include "tests/window/WindowFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "tests/ui/ShowActive.h"

namespace windowtest {

void WindowTest::SetUp() {
    ParameterWorldTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window_ = std::make_unique<ReportWindowUnderTest>();
    // No preview or printer is opened; each run that reaches the report appends one flag.
    window_->reportDestination = [this](rpt::Report&, bool toPrinter) { produced << toPrinter; };
    showActive(window_.get());
}

void WindowTest::TearDown() {
    window_.reset();
    ParameterWorldTest::TearDown();
}

void WindowTest::typeAndLeave(QWidget* edit, const QString& text) {
    edit->setFocus();
    // Only line edits are cleared first; other widgets receive the keys on top of what they hold.
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(window_->windowHandle(), Qt::Key_Tab);
    reactivate();
}

void WindowTest::click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    reactivate();
}

// A click or Tab can leave another window active, so the report window is activated again before
// the next keyboard step.
void WindowTest::reactivate() {
    window_->activateWindow();
    (void)QTest::qWaitForWindowActive(window_.get());
}

}  // namespace windowtest

#pragma once
// The parameter window shown and active over the figures' small world (companies 1 and 2,
// warehouses 1 and 2 of company 1 and 3 of company 2, families 1 and 2 with their groups), with
// the user allowed to see both companies, company 1 as the session's company and a small chart
// of accounts (tests/figures/ParameterWorld.h). Message boxes are recorded, not shown.

#include <QTest>
#include <memory>

#include "platform/ui/MessageBox.h"
#include "tests/figures/ParameterWorld.h"
#include "tests/window/ReportWindowUnderTest.h"

namespace windowtest {

using enum figurestest::Account;
using figurestest::kInactiveGroup;

class WindowTest : public figurestest::ParameterWorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ReportWindowUnderTest& w() { return *window_; }
    // Types text into edit as the user would (focus, select all, keys) and leaves it with Tab.
    void typeAndLeave(QWidget* edit, const QString& text);
    // Clicks a report button and waits for what it started.
    void click(QAbstractButton* button);
    // Gives the window back the activation a message box took (offscreen does not).
    void reactivate();

    pui::MessageRecorder boxes;
    std::unique_ptr<ReportWindowUnderTest> window_;
    // toPrinter of every report that reached the last step; the fixture's window hands its
    // reports here instead of to the preview or the printer.
    QList<bool> produced;
};

}  // namespace windowtest

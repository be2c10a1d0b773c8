#pragma once
// The parameter window shown and active over the figures' small world (companies 1 and 2,
// warehouses 1 and 2 of company 1 and 3 of company 2, families 1 and 2 with their groups), with
// the user allowed to see both companies, company 1 as the session's company and a small chart
// of accounts. Message boxes are recorded, not shown.

#include <QTest>
#include <memory>

#include "platform/ui/MessageBox.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"
#include "tests/figures/FiguresFixture.h"

namespace windowtest {

// Accounts of company 1: 100 synthetic (parent of the others), 110 and 120 analytic, 130
// inactive. Group 50 of family 1 is inactive.
enum Account : int { kSynthetic = 100, kRent = 110, kPower = 120, kInactive = 130 };
enum : int { kInactiveGroup = 50 };

class WindowTest : public figurestest::FiguresTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TF_RDemonstrativoResultadoExercicio& w() { return *window_; }
    // The codes under an IN-list key, ascending.
    QList<int> inList(int key);
    // Types text into edit as the user would (focus, select all, keys) and leaves it with Tab.
    void typeAndLeave(QWidget* edit, const QString& text);
    // Clicks a report button and waits for what it started.
    void click(QAbstractButton* button);
    // Gives the window back the activation a message box took (offscreen does not).
    void reactivate();
    // A stock row in warehouse 1 that gives the January movement query a row.
    void someMovement();

    pui::MessageRecorder boxes;
    std::unique_ptr<TF_RDemonstrativoResultadoExercicio> window_;
    // toPrinter of every report that reached the last step; the fixture's window hands its
    // reports here instead of to the preview or the printer.
    QList<bool> produced;
};

}  // namespace windowtest

/*
 * Tests the focus helpers on a window with two line edits. An exit handler runs when the focus
 * moves away from its control or when the active control is set to none. It does not run when a
 * message box opens over the window, nor again when the handler's own box closes. A silent abort
 * raised inside a handler escapes setActiveControlNone. Moving to the next control wraps around.
 */
#include <gtest/gtest.h>

#include "tests/ui/ShowActive.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/Focus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

namespace {

// Shows the window and waits for it to be active before focusing the first field, since focus
// changes do nothing on an inactive window.
struct TwoFields {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    TwoFields() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        showActive(&window);
        first->setFocus();
    }
};

TEST(ExitHandler, RunsWhenAnotherControlTakesTheFocusOrTheActiveControlBecomesNone) {
    TwoFields w;
    int exits = 0;
    pui::onExit(w.first, [&] { ++exits; });
    w.second->setFocus();
    EXPECT_EQ(exits, 1);
    w.first->setFocus();
    pui::setActiveControlNone(&w.window);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(w.window.focusWidget(), nullptr);
}

// Queues a click on the first button of whatever modal message box is open when the event loop
// next runs, so a blocking showMessage can return.
void closeNextBox() {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->buttons().first()->click();
    });
}

TEST(ExitHandler, ItsOwnModalMessageBoxDoesNotRunItAgain) {
    TwoFields w;
    int exits = 0;
    pui::onExit(w.first, [&] {
        ++exits;
        w.first->setFocus();  // the check keeps the user in the field, then complains
        closeNextBox();
        pui::showMessage("Código inválido", pui::MessageIcon::Warning);
    });
    w.second->setFocus();
    EXPECT_EQ(exits, 1);
    w.window.activateWindow();  // offscreen, the owner is not re-activated by itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(w.first->hasFocus());
}

TEST(ExitHandler, AMessageBoxOverTheWindowIsNotAnExitOfTheFocusedField) {
    TwoFields w;
    int exits = 0;
    pui::onExit(w.first, [&] { ++exits; });
    closeNextBox();
    pui::showMessage("Aviso", pui::MessageIcon::Information);
    EXPECT_EQ(exits, 0);
}

TEST(ExitHandler, ACheckThatStopsWhileTheActiveControlBecomesNoneStopsWhatTookTheFocus) {
    TwoFields w;
    pui::onExit(w.first, [&] {
        w.first->setFocus();
        pui::abortSilently();
    });
    // The abort escapes setActiveControlNone, and the handler's own setFocus leaves the first
    // field holding the focus.
    EXPECT_THROW(pui::setActiveControlNone(&w.window), pui::SilentAbort);
    EXPECT_TRUE(w.first->hasFocus());
    // Left for another control, the stop ends only the check.
    w.second->setFocus();
    EXPECT_TRUE(w.first->hasFocus());
}

// With two controls, going forward from the second lands on the first again.
TEST(FocusNextControl, WrapsFromTheLastControlToTheFirst) {
    TwoFields w;
    pui::focusNextControl(&w.window);
    EXPECT_TRUE(w.second->hasFocus());
    pui::focusNextControl(&w.window);
    EXPECT_TRUE(w.first->hasFocus());
}

}  // namespace

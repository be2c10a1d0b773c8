/*
 * Tests the Enter and Esc rules of the consult window, its search button, and when the single
 * form's creation handler runs. FilledWindow builds and shows a consult window with five controls
 * stacked in tab order. Its grid is a RecordingGrid, which logs the keys that reach it, so a test
 * can show that the grid still receives Enter. Tests press keys through the window handle and
 * check focus, the grid's current cell, the memo's text and whether the window is still visible.
 * CreatedWindow counts how many times FormCreate runs.
 */
#include <gtest/gtest.h>

#include "tests/ui/ShowActive.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "framework/C_Consult_Form5.h"
#include "platform/ui/MessageBox.h"

namespace {

// A grid that records the keys it receives.
class RecordingGrid : public QTableView {
public:
    using QTableView::QTableView;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The key is logged before the base class handles it, so it is logged even when the view
        // consumes it.
        keys << event->key();
        QTableView::keyPressEvent(event);
    }
};

// A consult window with, in tab order: two edits, a grid of three columns, a memo, a last edit.
struct FilledWindow {
    TF_Consult_Form5 window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    RecordingGrid* grid = new RecordingGrid(&window);
    QPlainTextEdit* memo = new QPlainTextEdit(&window);
    QLineEdit* last = new QLineEdit(&window);
    // Two rows and three columns, enough to show the grid wrapping from column 2 back to column 0.
    QStandardItemModel model{2, 3};

    FilledWindow() {
        int top = 40;
        // Edits are 21 high and step by 25, grid and memo 60 high and step by 64: first at 40,
        // second 65, grid 90, memo 154, last 218.
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, grid, memo, last}) {
            w->setGeometry(8, top, 300, w == grid || w == memo ? 60 : 21);
            top += w == grid || w == memo ? 64 : 25;
        }
        grid->setModel(&model);
        window.resize(400, 320);
        showActive(&window);
    }
    // Sending the key to the window handle makes it a real key event for the focused widget, so
    // the window's rules can intercept it.
    void press(int key) { QTest::keyClick(window.windowHandle(), Qt::Key(key)); }
};

TEST(EnterRule, FieldMovesToNextControlAndWrapsAfterTheLast) {
    FilledWindow w;
    QSignalSpy returns(w.first, &QLineEdit::returnPressed);
    w.first->setFocus();
    w.press(Qt::Key_Return);
    EXPECT_TRUE(w.second->hasFocus());
    // A count of 0 shows the rule took the key before the edit could handle it.
    EXPECT_EQ(returns.count(), 0);  // the field never saw the Enter
    w.last->setFocus();
    w.press(Qt::Key_Enter);
    EXPECT_TRUE(w.first->hasFocus());
}

TEST(EnterRule, GridMovesToNextColumnWrapsToTheFirstAndStillGetsTheKey) {
    FilledWindow w;
    w.grid->setFocus();
    // Starting at row 1, column 1: two Returns go to column 2 and then wrap to column 0 in the
    // same row.
    w.grid->setCurrentIndex(w.model.index(1, 1));
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex().column(), 2);
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex().column(), 0);
    EXPECT_EQ(w.grid->currentIndex().row(), 1);
    EXPECT_TRUE(w.grid->hasFocus());
    // The grid also receives both keys, unlike an edit.
    EXPECT_EQ(w.grid->keys, (QList<int>{Qt::Key_Return, Qt::Key_Return}));
}

TEST(EnterRule, MemoGetsANewLineAndKeepsTheFocus) {
    FilledWindow w;
    w.memo->setFocus();
    QTest::keyClicks(w.memo, "ab");
    // Return in the memo is exempt from the move rule and inserts a line break.
    w.press(Qt::Key_Return);
    QTest::keyClicks(w.memo, "c");
    EXPECT_EQ(w.memo->toPlainText(), "ab\nc");
    EXPECT_TRUE(w.memo->hasFocus());
}

TEST(EscRule, EscClosesTheWindowFromAnyControl) {
    // A fresh window for each of four control kinds: edit, grid, memo and the last edit.
    for (int which = 0; which < 4; ++which) {
        FilledWindow w;
        QWidget* controls[] = {w.first, w.grid, w.memo, w.last};
        controls[which]->setFocus();
        ASSERT_TRUE(controls[which]->hasFocus());
        w.press(Qt::Key_Escape);
        EXPECT_FALSE(w.window.isVisible()) << "control " << which;
    }
}

TEST(EscRule, EscRunsWhateverHandlerTheExitButtonHasNow) {
    FilledWindow w;
    w.first->setFocus();
    int clicks = 0;
    // This handler is connected after construction; counting it shows that Esc clicks the exit
    // button rather than closing the window directly.
    QObject::connect(w.window.B_Sair, &QToolButton::clicked, [&] { ++clicks; });
    w.press(Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
}

TEST(ConsultWindow, SearchButtonRunsTheFocusedFieldsExitFirst) {
    FilledWindow w;
    w.first->setFocus();
    QTest::mouseClick(w.window.B_Localiza, Qt::LeftButton);
    // After the search, no widget in the window keeps focus, and the chart button stays hidden.
    EXPECT_EQ(w.window.focusWidget(), nullptr);
    EXPECT_FALSE(w.window.b_grafico->isVisible());
    EXPECT_EQ(w.window.B_Sair->toolTip(), "Fechar a janela");
}

}  // namespace

namespace {

// A derived window whose creation handler records that it ran, after the inherited one.
class CreatedWindow : public TF_Single_Form5 {
public:
    int created = 0;
    void FormCreate(QObject* sender) override {
        // The inherited handler runs first, so the count goes up only after a complete run.
        TF_Single_Form5::FormCreate(sender);
        ++created;
    }
};

TEST(CreationHandler, RunsOnceOnTheFinishedWindowBeforeItIsFirstShown) {
    // Nothing calls Create here, so the first show must run the handler once and a later show must
    // not run it again.
    CreatedWindow polished;  // nobody runs the creation: the first polish does
    EXPECT_EQ(polished.created, 0);
    showActive(&polished);
    EXPECT_EQ(polished.created, 1);
    polished.hide();
    showActive(&polished);
    EXPECT_EQ(polished.created, 1);

    CreatedWindow created;  // the creator runs it right after construction
    // Two explicit calls and a show still leave one run.
    created.Create();
    created.Create();
    showActive(&created);
    EXPECT_EQ(created.created, 1);
}

}  // namespace

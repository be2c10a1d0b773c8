/*
 * Tests TNumEdit: key handling driven by a table of cases, the parse from text to value, the
 * formatted face when unfocused against the plain text when focused, the range check on leaving,
 * and the limit set by the width. Each test builds its own NumEditWindow, shown and active, so key
 * clicks sent to the window handle reach the focused edit. Refusals are observed through the
 * beeped signal and a valid leave through exited.
 */
#include <gtest/gtest.h>

#include "tests/ui/ShowActive.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "framework/NumEdit.h"
#include "platform/ui/Focus.h"

namespace {

// A window with the numeric edit first and a plain edit to leave it for.
struct NumEditWindow {
    // Declared before edit and other, so it exists when their initializers pass &window as parent;
    // being their parent, it deletes both.
    QWidget window;
    TNumEdit* edit = new TNumEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    NumEditWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // A fixed width keeps the room for typing the same in every case; the width test narrows
        // it to 60.
        edit->setFixedWidth(120);
        showActive(&window);
    }
    void enter() {
        edit->setFocus();
        EXPECT_TRUE(edit->hasFocus());
    }
};

// One key on a prepared edit: the text before, where the caret is or whether everything is
// selected, the Decimals setting, the key, and the text, caret and beep expected after it.
struct TypingCase {
    const char* name;
    const char* text;  // before the key; the caret as given, nothing selected unless allSelected
    int caret;
    bool allSelected;
    int decimals;
    int key;  // a character, or a Qt::Key for Backspace
    const char* expected;
    int expectedCaret;  // -1: not checked
    bool beep;
};

// KeyGivesText sends the Backspace key for this value and char(key) for any other.
constexpr int kBackspace = Qt::Key_Backspace;

// First case traced: "12345", caret after "1", full stop with 2 decimals: a comma goes in after
// "1", the digits after it are cut to two, giving "1,23" with the caret right after the comma at
// 2.
const TypingCase kTyping[] = {
    {"full stop inserts the comma, cutting to Decimals digits", "12345", 1, false, 2, '.', "1,23",
     2, false},
    {"second separator jumps after the first", "12,34", 1, false, 2, ',', "12,34", 3, false},
    {"digit refused when decimals are full at the end", "12,34", 5, false, 2, '5', "12,34", 5,
     true},
    {"backspace at the end still deletes", "12,34", 5, false, 2, kBackspace, "12,3", 4, false},
    {"digit among full decimals replaces the last", "12,34", 4, false, 2, '9', "12,39", 5, false},
    {"backspace among full decimals deletes one digit only", "12,34", 4, false, 2, kBackspace,
     "12,4", 3, false},
    {"nothing goes in front of the minus sign", "-5", 0, false, 2, '7', "-5", 0, true},
    {"minus on a negative value removes the sign", "-5", 0, false, 2, '-', "5", 0, false},
    {"minus on a positive value adds the sign, caret follows", "5", 1, false, 2, '-', "-5", 2,
     false},
    {"minus at the start of a positive value", "5", 0, false, 2, '-', "-5", 1, false},
    {"minus on zero changes nothing", "0", 1, false, 2, '-', "0", 1, false},
    {"minus over all selected replaces the text", "12,34", 0, true, 2, '-', "-", -1, false},
    {"letter refused", "12", 2, false, 2, 'a', "12", 2, true},
    {"separator refused without decimals", "12", 2, false, 0, ',', "12", 2, true},
    {"digit over all selected replaces the text", "0,00", 0, true, 2, '7', "7", 1, false},
};

class NumEditTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(NumEditTyping, KeyGivesText) {
    const TypingCase& c = GetParam();
    NumEditWindow w;
    w.edit->setDecimals(c.decimals);
    w.enter();
    // The text is set after entering, so the selection made on entry is replaced by the caret or
    // selection the case asks for.
    w.edit->setText(QString::fromUtf8(c.text));
    if (c.allSelected)
        w.edit->selectAll();
    else
        w.edit->setCursorPosition(c.caret);
    // Spied only now, so beeps from the setup do not count.
    QSignalSpy beeps(w.edit, &TNumEdit::beeped);
    if (c.key == kBackspace)
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Backspace);
    else
        QTest::keyClick(w.window.windowHandle(), char(c.key));
    EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.expected));
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(w.edit->cursorPosition(), c.expectedCaret);
    }
    EXPECT_EQ(beeps.count(), c.beep ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumEditTyping, testing::ValuesIn(kTyping),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NumEditValue, TextToValueSkipsWhatIsNotADigitOrTheFirstSeparator) {
    // "1.234,56": the full stop is skipped and the comma is the separator, giving 1234.56;
    // "1,2,3": the second comma is skipped, giving 1.23; "-" and "" give 0.
    const std::pair<const char*, double> cases[] = {
        {"1.234,56", 1234.56}, {",5", 0.5}, {"-12", -12}, {"-", 0}, {"", 0},
        {"1,2,3", 1.23},       {"a7 b", 7}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(TNumEdit::TextToValue(QString::fromUtf8(text)), value) << text;
}

TEST(NumEditFaces, UnfocusedPaintsFormattedAndEntrySelectsTheFixedText) {
    NumEditWindow w;
    // Unfocused, the value shows with Decimals digits; on entry the same fixed text is in the edit
    // and all selected.
    EXPECT_EQ(w.edit->DisplayText(), "0,00");
    w.enter();
    EXPECT_EQ(w.edit->text(), "0,00");
    EXPECT_EQ(w.edit->selectedText(), "0,00");

    w.other->setFocus();
    // Focus is elsewhere, so each change shows in the formatted face: 1234 with no decimals is
    // "1.234", or "1234" without the separator.
    w.edit->setDecimals(0);
    w.edit->setValue(1234);
    EXPECT_EQ(w.edit->DisplayText(), "1.234");
    w.edit->setShowSeparator(false);
    EXPECT_EQ(w.edit->DisplayText(), "1234");
    w.edit->setShowSeparator(true);
    w.edit->setDecimals(2);
    w.edit->setValue(-1234567.891);
    // -1234567.891 with 2 decimals rounds to ,89 and groups thousands with dots; once focused, the
    // text drops the dots.
    EXPECT_EQ(w.edit->DisplayText(), "-1.234.567,89");
    w.enter();
    EXPECT_EQ(w.edit->text(), "-1234567,89");
}

TEST(NumEditFaces, UnfocusedPictureChangesWithTheValue) {
    NumEditWindow w;
    w.edit->setValue(1);
    // Compares painted pictures, so the change must show in what is painted and not only in
    // DisplayText.
    const QImage one = w.edit->grab().toImage();
    w.edit->setValue(1000);
    EXPECT_NE(w.edit->grab().toImage(), one);
}

TEST(NumEditRange, OutOfRangeKeepsTheFocusSelectsAllAndSkipsTheExit) {
    struct RangeCase {
        double min, max, value;
        bool valid;
    };
    // Equal bounds of 0 accept -99, so they pose no limit; a minimum of 5 above a maximum of 0
    // rejects 3, 0 and 7 alike.
    const RangeCase cases[] = {{1, 10, 11, false}, {1, 10, 10, true}, {0, 0, -99, true},
                               {5, 0, 3, false},   {5, 0, 0, false},  {5, 0, 7, false}};
    for (const auto& c : cases) {
        NumEditWindow w;
        w.edit->setMinValue(c.min);
        w.edit->setMaxValue(c.max);
        w.edit->setValue(c.value);
        w.enter();
        QSignalSpy beeps(w.edit, &TNumEdit::beeped);
        QSignalSpy exits(w.edit, &TNumEdit::exited);
        w.other->setFocus();
        // An invalid value keeps the focus, beeps once, sends no exited and leaves all the text
        // selected.
        EXPECT_EQ(w.edit->hasFocus(), !c.valid) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(exits.count(), c.valid ? 1 : 0);
        EXPECT_EQ(beeps.count(), c.valid ? 0 : 1);
        if (!c.valid) {
            EXPECT_EQ(w.edit->selectedText(), w.edit->text());
        }
    }
}

TEST(NumEditRange, AnExitHandlerBoundThroughTheFocusRulesRunsOnlyForAValidValue) {
    NumEditWindow w;
    int exits = 0;
    pui::onExit(w.edit, [&] { ++exits; });
    w.edit->setMinValue(1);
    w.edit->setMaxValue(10);
    w.enter();
    // The value starts at 0, below the minimum of 1, so the handler must not run until the value
    // is 5.
    w.other->setFocus();  // 0 is out of range
    EXPECT_EQ(exits, 0);
    w.edit->setValue(5);
    w.other->setFocus();
    EXPECT_EQ(exits, 1);
}

TEST(NumEditRange, OnOutOfRangeReplacesTheBeep) {
    NumEditWindow w;
    QObject* raisedBy = nullptr;
    // With a handler set, the edit calls it with itself as sender instead of beeping, and still
    // keeps the focus.
    w.edit->OnOutOfRange = [&](QObject* sender) { raisedBy = sender; };
    w.edit->setMinValue(1);
    w.edit->setMaxValue(10);
    w.enter();
    QSignalSpy beeps(w.edit, &TNumEdit::beeped);
    w.other->setFocus();
    EXPECT_EQ(raisedBy, w.edit);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_TRUE(w.edit->hasFocus());
}

TEST(NumEditRange, ClosingTheWindowIsNotHeldByAValueOutOfRange) {
    NumEditWindow w;
    w.edit->setMinValue(1);
    w.edit->setMaxValue(10);
    w.enter();
    // The default 0 is out of range, yet closing the window is not blocked.
    w.window.close();
    EXPECT_FALSE(w.window.isVisible());
}

TEST(NumEditWidth, TypingStopsAtTheRightEdge) {
    NumEditWindow w;
    w.edit->setFixedWidth(60);
    w.enter();
    w.edit->setText("");
    QSignalSpy beeps(w.edit, &TNumEdit::beeped);
    // At width 60, forty digits cannot all fit: some go in, the rest are refused with a beep.
    for (int i = 0; i < 40; ++i) QTest::keyClick(w.window.windowHandle(), '8');
    EXPECT_GT(w.edit->text().length(), 2);
    EXPECT_LT(w.edit->text().length(), 40);
    EXPECT_GT(beeps.count(), 0);
}

}  // namespace

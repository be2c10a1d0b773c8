// The date fields as the user types into them: what leaves the field, what stays with a
// warning, and the calendar.

#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class DateFields : public WindowTest {};

TEST_P(DateFields, ATypedTextThatIsNoRealDateKeepsTheFocusWithAWarning) {
    const struct {
        const char* typed;
        const char* warning;  // empty: the field is left without a word
        double dayCount;      // of the text left behind
    } cases[] = {
        {"31022026", "'31/02/2026' não é uma data válida.", 0},
        {"29022024", "", 45351},  // a leap year
        {"29022026", "'29/02/2026' não é uma data válida.", 0},
        {"00012026", "'00/01/2026' não é uma data válida.", 0},
        {"0101", "'01/01/____' não é uma data válida.", 0},
        {"", "", 0},  // nothing typed: not entered, which the run reports itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        typeAndLeave(w().Edt_DataInicio, QString::fromUtf8(c.typed));
        if (*c.warning) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.warning));
            EXPECT_EQ(boxes.shown()[0].icon, pui::MessageIcon::Warning);
            EXPECT_EQ(w().focusWidget(), w().Edt_DataInicio);
        } else {
            EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
            EXPECT_EQ(w().focusWidget(), w().Edt_DataFim);
        }
        EXPECT_EQ(w().Edt_DataInicio->DayCount(), c.dayCount);
    }
}

TEST_P(DateFields, TheRunStopsAtTheFieldsOwnWarningNotAtAMissingDate) {
    w().Edt_DataInicio->setFocus();
    w().Edt_DataInicio->clear();
    QTest::keyClicks(w().Edt_DataInicio, QStringLiteral("31022026"));
    click(w().B_Visualiza);
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("'31/02/2026' não é uma data válida.")});
    EXPECT_TRUE(produced.isEmpty());
    EXPECT_EQ(w().focusWidget(), w().Edt_DataInicio);
}

TEST_P(DateFields, F4AndAltDownOpenACalendarWhoseDayIsTypedIntoTheField) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F4, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
        w().Edt_DataFim->setDate(QDate(2024, 3, 10));
        w().Edt_DataFim->setFocus();
        QTest::keyClick(w().windowHandle(), key, modifiers);
        auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 10));
        // Two days on with the arrow keys, then Enter, as on the desktop.
        QWidget* days = calendar->focusWidget();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(w().Edt_DataFim->text(), QStringLiteral("12/03/2024"));
        reactivate();
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

DRE_INSTANTIATE_ENGINES(DateFields);

}  // namespace
}  // namespace windowtest

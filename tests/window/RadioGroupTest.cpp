// The window's radio groups from the keyboard: one Tab stop at the checked item, arrows that
// move the choice.

#include <QRadioButton>

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class RadioGroups : public WindowTest {};

TEST_P(RadioGroups, TabEntersAtTheCheckedItemAndTheArrowsMoveTheChoice) {
    w().Edt_DataFim->setFocus();
    QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(w().focusWidget(), w().cxRadioGroup1_2);  // "Vencimento", checked at start

    QTest::keyClick(w().windowHandle(), Qt::Key_Right);
    EXPECT_TRUE(w().cxRadioGroup1_3->isChecked());
    EXPECT_EQ(w().focusWidget(), w().cxRadioGroup1_3);
    QTest::keyClick(w().windowHandle(), Qt::Key_Right);  // no item past the last
    EXPECT_TRUE(w().cxRadioGroup1_3->isChecked());
    QTest::keyClick(w().windowHandle(), Qt::Key_Left);
    QTest::keyClick(w().windowHandle(), Qt::Key_Up);
    EXPECT_TRUE(w().cxRadioGroup1_1->isChecked());
    EXPECT_EQ(w().RelativoValue(), QStringLiteral("E"));

    // The group is one stop: Tab leaves it, Shift+Tab comes back to the new choice.
    QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(w().focusWidget(), w().Edt_DataBase);
    QTest::keyClick(w().windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w().focusWidget(), w().cxRadioGroup1_1);

    // Enter, as Tab in the window, also enters a group at its checked item.
    w().Edt_DataFim->setFocus();
    QTest::keyClick(w().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(w().focusWidget(), w().cxRadioGroup1_1);
    w().MCategoriaCompra->setFocus();
    QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(w().focusWidget(), w().RdG_GrupoTipo_0);
    QTest::keyClick(w().windowHandle(), Qt::Key_Down);
    EXPECT_EQ(w().GrupoTipoValue(), QStringLiteral("M"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

DRE_INSTANTIATE_ENGINES(RadioGroups);

}  // namespace
}  // namespace windowtest

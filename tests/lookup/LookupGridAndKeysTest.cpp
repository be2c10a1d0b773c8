// What every lookup grid shows a user (whole texts, the current row) and the keypad's Enter,
// which arrives with the keypad modifier, in each dialog.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "platform/ui/MessageBox.h"
#include "tests/lookup/LookupFixture.h"

namespace {

// Sends the key to the window rather than to the widget, so it is delivered to whichever widget
// has focus, as a real keypad key would be. The focus is set first so that the key lands on the
// intended widget. The keypad modifier is what sets this key apart from the main Return key.
void keypadEnter(QWidget* focused) {
    focused->setFocus();
    QTest::keyClick(focused->window()->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
}

}  // namespace

// Adds rows 7 and 8, whose long descriptions stretch the columns. Both start with "Compra", so a
// search for "compra" finds two rows and the dialog stays open instead of confirming.
class LookupGridTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        exec("INSERT INTO lk_item VALUES (7, 'Compra para revenda de mercadorias do exterior', 1)");
        exec("INSERT INTO lk_item VALUES (8, 'Compra para revenda de mercadorias do estado', 1)");
    }
    // Every message box raised while a test runs is read back through shown() and texts().
    pui::MessageRecorder messages;
};

// whenShown is queued before Open because Open runs the dialog modally and only returns once the
// steps end it. The arguments search "Descrição" with "Iniciado" and order by "Código".
TEST_P(LookupGridTest, ColumnsShowWholeTextsAndTheCurrentRowAfterOpenAndSearch) {
    TF_PesquisaGlobal5 dialog;
    whenShown(&dialog, [&] {
        expectWholeTexts(dialog.DBGrid1);
        expectCurrentRowShown(dialog.DBGrid1, 0);
        dialog.Word_Search->setText("compra");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);  // two rows: the dialog stays
        ASSERT_TRUE(dialog.isVisible());
        expectWholeTexts(dialog.DBGrid1);
        expectCurrentRowShown(dialog.DBGrid1, 0);
        // A width the user gives a column is kept while the rows stay.
        dialog.DBGrid1->view()->horizontalHeader()->resizeSection(0, 150);
        dialog.resize(dialog.width() + 40, dialog.height());
        EXPECT_EQ(dialog.DBGrid1->view()->columnWidth(0), 150);
    });
    (void)dialog.Open(kItems, 1, 2, 1, pgWordSearch, "Código");
}

// The report dialog is only checked for whole texts; its current row is not checked here.
TEST_P(LookupGridTest, EveryDialogOfTheFamilyFitsItsColumns) {
    TF_PesquisaMultiplaSelecao5 multi;
    whenShown(&multi, [&] {
        expectWholeTexts(multi.DBGrid1);
        expectCurrentRowShown(multi.DBGrid1, 0);
    });
    (void)multi.Open(kItems, 1, 1, 3, pgWordSearchMultiplaSelecao, {});

    TF_PesquisaGlobal5Report report;
    report.parametrosPesquisa.Sql = kItems;
    whenShown(&report, [&] { expectWholeTexts(report.cxGrid1); });
    (void)report.Open();
}

// One dialog is reused for four Opens, each with its own queued steps. Enter on row 1 gives code
// 2. Enter in either combo box confirms the row that is current on opening, row 0, which is code
// 1. "cim" finds only Cimento, code 3, which confirms.
TEST_P(LookupGridTest, KeypadEnterConfirmsFromTheGridAndTheListsAndSearchesFromTheSearchBox) {
    TF_PesquisaGlobal5 dialog;
    const auto open = [&](std::function<void()> steps) {
        whenShown(&dialog, std::move(steps));
        return dialog.Open(kItems, 1, 2, 1, pgWordSearch, "Código");
    };
    EXPECT_EQ(open([&] {
                  clickRow(dialog.DBGrid1, 1);
                  keypadEnter(dialog.DBGrid1->view());
              }).toInt(),
              2);
    EXPECT_EQ(open([&] { keypadEnter(dialog.ComboBox1); }).toInt(), 1);
    EXPECT_EQ(open([&] { keypadEnter(dialog.ComboBox2); }).toInt(), 1);
    EXPECT_EQ(open([&] {
                  dialog.Word_Search->setText("cim");
                  keypadEnter(dialog.Word_Search);
              }).toInt(),
              3);

    // Row 4 holds code 5, the item with a NULL description. The dialog returns codes as texts.
    TF_PesquisaMultiplaSelecao5 multi;
    whenShown(&multi, [&] {
        clickRow(multi.DBGrid1, 4);
        keypadEnter(multi.DBGrid1->view());
    });
    EXPECT_EQ(multi.Open(kItems, 1, 1, 3, pgWordSearchMultiplaSelecao, {}), QStringList{"5"});

    TF_PesquisaGlobal2 earlier;
    whenShown(&earlier, [&] {
        clickRow(earlier.DBGrid1, 2);
        keypadEnter(earlier.DBGrid1->view());
    });
    EXPECT_EQ(earlier.Open(kItems, 1, 2, 1, pgWordSearch).toInt(), 3);

    TF_PesquisaGlobal5Report report;
    // The appended order makes row 1 code 2 on every engine.
    report.parametrosPesquisa.Sql = kItems + " order by codigo";
    whenShown(&report, [&] {
        clickRow(report.cxGrid1, 1);
        keypadEnter(report.cxGrid1->view());
    });
    EXPECT_EQ(report.Open(), QStringList{"2"});
    // Keypad Enter in any of the four dialogs above must never raise a message.
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

// Tab enters the radio group at RadioMaiuscula. Down moves both the check and the focus to
// RadioMinuscula. A second Tab leaves the group instead of stepping to the next radio button.
TEST_P(LookupGridTest, TheCaseModesAreOneTabStopWhoseArrowsMoveTheChoice) {
    TF_PesquisaGlobal5 dialog;
    whenShown(&dialog, [&] {
        dialog.Word_Search->setFocus();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.RadioMaiuscula);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Down);
        EXPECT_TRUE(dialog.RadioMinuscula->isChecked());
        EXPECT_EQ(dialog.focusWidget(), dialog.RadioMinuscula);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QRadioButton*>(dialog.focusWidget()), nullptr);  // out of the group
    });
    (void)dialog.Open(kItems, 1, 2, 1, pgWordSearch, "Código");
}

// Each TEST_P above runs once for each engine this instantiation supplies; engine() tells the runs
// apart.
DRE_INSTANTIATE_ENGINES(LookupGridTest);

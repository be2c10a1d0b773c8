// The multiple-selection lookup: which rows come back for the ways a user selects and confirms.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "tests/lookup/LookupFixture.h"

class PesquisaMultiplaSelecao5Test : public LookupTest {
protected:
    std::optional<QStringList> open(std::function<void()> steps) {
        whenShown(&dialog, std::move(steps));
        // Returns the codes of the chosen rows as texts, an empty list for OK with none, or no
        // list when cancelled.
        return dialog.Open(kItems, 1, 2, 1, pgWordSearchMultiplaSelecao, "Código");
    }
    void ok() { dialog.B_OK->click(); }

    TF_PesquisaMultiplaSelecao5 dialog;
};

TEST_P(PesquisaMultiplaSelecao5Test, CtrlClicksReturnTheRowsInRowOrder) {
    const auto codes = open([&] {
        // A plain click selects row 4. The Ctrl-clicks add rows 0, 2 and 3, and the repeated one
        // on row 3 drops it again. Rows 0, 2 and 4 hold codes 1, 3 and 5, which come back in row
        // order.
        clickRow(dialog.DBGrid1, 4);
        clickRow(dialog.DBGrid1, 0, Qt::ControlModifier);
        clickRow(dialog.DBGrid1, 2, Qt::ControlModifier);
        clickRow(dialog.DBGrid1, 3, Qt::ControlModifier);
        clickRow(dialog.DBGrid1, 3, Qt::ControlModifier);  // a second Ctrl-click takes it back
        ok();
    });
    EXPECT_EQ(codes, (QStringList{"1", "3", "5"}));
}

TEST_P(PesquisaMultiplaSelecao5Test, APlainClickSelectsOneRowAndADoubleClickConfirmsIt) {
    EXPECT_EQ(open([&] {
                  // doubleClickRow starts with a plain click, which narrows the selection to row 5
                  // alone. The double click then confirms it, giving code 6.
                  clickRow(dialog.DBGrid1, 0);
                  clickRow(dialog.DBGrid1, 1, Qt::ControlModifier);
                  doubleClickRow(dialog.DBGrid1, 5);
              }),
              QStringList{"6"});
}

TEST_P(PesquisaMultiplaSelecao5Test, OkWithNothingSelectedIsAnEmptyListAndEscIsNone) {
    // OK with no row selected gives an empty list, whereas Esc gives no list at all.
    EXPECT_EQ(open([&] { ok(); }), QStringList{});
    EXPECT_EQ(open([&] { QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Escape); }), std::nullopt);
}

TEST_P(PesquisaMultiplaSelecao5Test, ASearchThatFindsOneRowReturnsIt) {
    EXPECT_EQ(open([&] {
                  dialog.Word_Search->setText("cim");
                  QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
              }),
              QStringList{"3"});
}

TEST_P(PesquisaMultiplaSelecao5Test, SortingClearsTheSelectionAndSelectAllTakesEveryRow) {
    int selectedAfterSort = -1;
    const auto codes = open([&] {
        clickRow(dialog.DBGrid1, 0);
        clickRow(dialog.DBGrid1, 1, Qt::ControlModifier);
        // Sorting by "Descrição" clears the selection. Selecting every row then leaves the cursor
        // on the last of the six rows, row 5.
        clickTitle(dialog.DBGrid1, 1);
        selectedAfterSort = int(dialog.DBGrid1->selectedRows().size());
        dialog.B_SelecionarTudo->click();
        EXPECT_EQ(dialog.QueryConsulta.recNo(), 5);
        ok();
    });
    EXPECT_EQ(selectedAfterSort, 0);
    // Every row, in the order of "Descrição" (where the null goes is the engine's choice).
    ASSERT_TRUE(codes.has_value());
    QStringList all = *codes;
    all.sort();
    EXPECT_EQ(all, (QStringList{"1", "2", "3", "4", "5", "6"}));
    // "Areia fina" sorts directly before "Areia grossa", so code 1 comes just before code 2
    // wherever the NULL falls.
    EXPECT_EQ(codes->indexOf("1") + 1, codes->indexOf("2"));
}

DRE_INSTANTIATE_ENGINES(PesquisaMultiplaSelecao5Test);

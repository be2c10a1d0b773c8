// The report lookup: the texts returned with and without check boxes, the active flag and its
// check boxes, the marks, and the parameters starting afresh after each use.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/MessageBox.h"
#include "tests/lookup/LookupFixture.h"

namespace {
const QString kMarkable =
    "select '0' SEL, codigo \"Código\", descricao \"Descrição\" from lk_item order by codigo";
// A column named ativo makes the dialog show the active and inactive check boxes and filter on
// that flag.
const QString kWithActive = "select codigo \"Código\", descricao \"Descrição\", ativo from lk_item";
}  // namespace

class PesquisaGlobal5ReportTest : public LookupTest {
protected:
    std::optional<QStringList> open(const QString& sql, bool multi, std::function<void()> steps) {
        // Sql and the multiple-selection flag are set before every Open, because the dialog resets
        // its parameters after each use.
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        whenShown(&dialog, std::move(steps));
        return dialog.Open();
    }
    int rows() const { return dialog.cxGrid1->view()->model()->rowCount(); }
    void check(int row) {
        QTableView* view = dialog.cxGrid1->view();
        // Clicks the centre of the row's column 0 cell, which toggles that row's mark.
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    TF_PesquisaGlobal5Report dialog;
    pui::MessageRecorder messages;
};

TEST_P(PesquisaGlobal5ReportTest, MarkedRowsComeBackInRowOrderAndNoneGivesAnEmptyList) {
    EXPECT_EQ(open(kMarkable, true,
                   [&] {
                       // Rows 3 and 0 are marked in that order, yet the codes come back in row
                       // order. Row 0 is code 1 and row 3 is code 4, because row 5's NULL
                       // description is left out.
                       EXPECT_EQ(rows(), 5);  // "Contendo" nothing: every description
                       check(3);
                       check(0);
                       dialog.B_OK->click();
                   }),
              (QStringList{"1", "4"}));
    // OK with no marks gives an empty list, unlike a cancel, which gives no list at all.
    EXPECT_EQ(open(kMarkable, true, [&] { dialog.B_OK->click(); }), QStringList{});
}

TEST_P(PesquisaGlobal5ReportTest, ASingleRowComesBackMarkedOrNot) {
    // With marks allowed, a search that finds one row returns it without any mark.
    EXPECT_EQ(open(kMarkable, true,
                   [&] {
                       dialog.Word_Search->setText("cim");
                       QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
                   }),
              QStringList{"3"});
    // The search box keeps its text for the next use: cleared, the next one shows every row.
    dialog.Word_Search->clear();
    // The search box is cleared between uses. Without a mark column, a double click returns the
    // row it hits.
    EXPECT_EQ(open(kItems, false, [&] { doubleClickRow(dialog.cxGrid1, 1); }), QStringList{"2"});
}

TEST_P(PesquisaGlobal5ReportTest, InvertingTwiceRestoresTheMarks) {
    QList<int> once, twice;
    open(kMarkable, true, [&] {
        check(1);
        dialog.b_InverterSelecao->click();
        once = dialog.cxGrid1->checkedRows();
        dialog.b_InverterSelecao->click();
        twice = dialog.cxGrid1->checkedRows();
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(dialog.cxGrid1->checkedRows().size(), 5);
        dialog.b_DesmarcarTodos->click();
        EXPECT_TRUE(dialog.cxGrid1->checkedRows().isEmpty());
    });
    // Marking row 1 and inverting leaves the other four rows of five; inverting again gives back
    // exactly row 1.
    EXPECT_EQ(once, (QList<int>{0, 2, 3, 4}));
    EXPECT_EQ(twice, QList<int>{1});
}

TEST_P(PesquisaGlobal5ReportTest, AStatementWithAtivoFiltersOnTheActiveFlag) {
    open(kWithActive, false, [&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        // Active rows are codes 1, 2, 4 and 5, and the empty "Contendo" search leaves out the NULL
        // description of code 5. The flag's column name is matched in either case, so either
        // spelling is accepted.
        EXPECT_EQ(rows(), 3);  // active rows with a description
        EXPECT_TRUE(dialog.Query.text().endsWith("\n AND \"ativo\" = 1 ") ||
                    dialog.Query.text().endsWith("\n AND \"ATIVO\" = 1 "));
        EXPECT_EQ(dialog.rowTextColour(0), QColor(Qt::black));
        dialog.chkAtivos->click();  // off: no situation chosen
        EXPECT_EQ(messages.texts(),
                  QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(rows(), 3);  // no statement ran
        // chkAtivos is already off, so this leaves only the inactive rows: codes 3 and 6, shown in
        // red.
        dialog.chkInativos->click();
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(dialog.rowTextColour(0), QColor(Qt::red));
    });
}

TEST_P(PesquisaGlobal5ReportTest, ParametersStartAfreshAfterACancel) {
    // These values differ from the defaults checked below, so the reset after the cancel can be
    // seen.
    dialog.parametrosPesquisa.ResultField = 2;
    dialog.parametrosPesquisa.DefaultField = 1;
    dialog.parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    EXPECT_EQ(
        open(kWithActive, true, [&] { QTest::keyClick(dialog.cxGrid1->view(), Qt::Key_Escape); }),
        std::nullopt);
    const TParametrosPesquisa& p = dialog.parametrosPesquisa;
    // After a cancel, ResultField returns to 1, DefaultField to 2 and DefaultOperator to 3; the
    // statement, the flag's column name and multiple selection are cleared.
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
}

TEST_P(PesquisaGlobal5ReportTest, ARefusedStatementReturnsNoneWithoutAMessage) {
    // A statement the engine refuses makes Open return no list, and no message box is raised.
    EXPECT_EQ(open("select nothing from nowhere_table", false, [] {}), std::nullopt);
    EXPECT_TRUE(messages.shown().empty());
}

DRE_INSTANTIATE_ENGINES(PesquisaGlobal5ReportTest);

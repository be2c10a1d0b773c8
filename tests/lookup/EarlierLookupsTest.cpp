// The two earlier lookup dialogs: the caller's statement with its WordSearch pattern, the kept
// row values, the alternating title-click sort with its own error message; and the dialog whose
// search never confirms by itself.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "platform/ui/MessageBox.h"
#include "tests/lookup/LookupFixture.h"

// The fixture gives the dialog a statement filtered by a :WordSearch parameter, with result field
// 1.
class PesquisaGlobalTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        setStatement(kItems + " where upper(descricao) like :WordSearch");
    }
    void setStatement(const QString& sql) {
        dialog.Query.setSql(sql);
        dialog.ResultField = 1;
        dialog.WordSearch = true;
    }
    // The steps are registered before Open, because Open only returns after the dialog closes.
    QVariant open(std::function<void()> steps) {
        whenShown(&dialog, std::move(steps));
        return dialog.Open();
    }

    TF_PesquisaGlobal dialog;
    pui::MessageRecorder messages;
};

TEST_P(PesquisaGlobalTest, ShowsEveryRowForTheEmptyPatternAndKeepsTheChosenRow) {
    const QVariant value = open([&] {
        // An empty search text gives the pattern %%, which lists all 5 rows.
        EXPECT_EQ(dialog.Query.paramByName("WordSearch").value().value.toString(), "%%");
        EXPECT_EQ(dialog.DBGrid1->view()->model()->rowCount(), 5);
        dialog.RadioIniciado->setChecked(true);
        dialog.Word_Search->setText("cim");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // Return filters the grid down to Cimento but leaves the dialog open; only OK confirms the
        // choice.
        EXPECT_EQ(dialog.DBGrid1->view()->model()->rowCount(), 1);  // no confirmation by itself
        EXPECT_TRUE(dialog.isVisible());
        dialog.B_OK->click();
    });
    EXPECT_EQ(value.toLongLong(), 3);
    EXPECT_EQ(dialog.GetResults(2).toString(), "Cimento");
    // Cancel returns null and keeps the values of the row chosen before.
    EXPECT_TRUE(open([&] { dialog.B_Cancela->click(); }).isNull());
    EXPECT_EQ(dialog.GetResults(2).toString(), "Cimento");
}

TEST_P(PesquisaGlobalTest, TitleClicksSortAscendingThenDescendingThenAscending) {
    QStringList first, second, third;
    QString lastStatement;
    open([&] {
        // Three clicks on the same title sort ascending, then descending, then ascending again.
        clickTitle(dialog.DBGrid1, 1);
        first = columnTexts(dialog.DBGrid1, 1);
        clickTitle(dialog.DBGrid1, 1);
        second = columnTexts(dialog.DBGrid1, 1);
        clickTitle(dialog.DBGrid1, 1);
        third = columnTexts(dialog.DBGrid1, 1);
        lastStatement = dialog.Query.text();
    });
    const QStringList ascending{"Areia fina", "Areia grossa", "Cimento", "D'água mineral",
                                "Porção"};
    EXPECT_EQ(first, ascending);
    EXPECT_EQ(second, QStringList(ascending.rbegin(), ascending.rend()));
    EXPECT_EQ(third, ascending);
    // Only one order by may remain, appended after the where condition.
    EXPECT_EQ(lastStatement.count("order by"), 1);
    EXPECT_TRUE(lastStatement.contains(" where upper(descricao) like :WordSearch order by"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(PesquisaGlobalTest, ARefusedSortSaysSoAndGoesBackToThePreviousStatement) {
    // "where" inside a column name splits the statement there, as the older sort does.
    setStatement("select codigo \"Código\", 'x' \"nowhere\" from lk_item");
    // This statement has no parameter, so the search text is not applied.
    dialog.WordSearch = false;
    QString after;
    int rows = 0;
    open([&] {
        clickTitle(dialog.DBGrid1, 0);
        after = dialog.Query.text();
        rows = dialog.DBGrid1->view()->model()->rowCount();
    });
    // The split at "where" inside the alias gives a statement the database refuses; the dialog
    // shows its own message, restores the earlier text and lists all 6 rows.
    EXPECT_EQ(messages.texts(), QStringList{"Erro no filtro!"});
    EXPECT_EQ(after, "select codigo \"Código\", 'x' \"nowhere\" from lk_item");
    EXPECT_EQ(rows, 6);
}

DRE_INSTANTIATE_ENGINES(PesquisaGlobalTest);

class PesquisaGlobal2Test : public LookupTest {
protected:
    TF_PesquisaGlobal2 dialog;
};

TEST_P(PesquisaGlobal2Test, SearchesWithContendoFirstAndNeverConfirmsByItself) {
    QStringList operators;
    whenShown(&dialog, [&] {
        for (int i = 0; i < dialog.ComboBox2->count(); ++i)
            operators << dialog.ComboBox2->itemText(i);
        // The search edit has focus when the dialog opens, and Contendo is listed first among the
        // operators.
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        dialog.Word_Search->setText("ment");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(columnTexts(dialog.DBGrid1, 1), QStringList{"Cimento"});
        // The search adds no quoted ORDER BY, and Return in the grid is what confirms the row.
        EXPECT_FALSE(dialog.Query.text().contains("ORDER BY \""));
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(kItems, 2, 2, 1, pgWordSearch).toString(), "Cimento");
    EXPECT_EQ(operators.mid(0, 4), (QStringList{"Contendo", "Iniciado", "Finalizado", "="}));
}

DRE_INSTANTIATE_ENGINES(PesquisaGlobal2Test);

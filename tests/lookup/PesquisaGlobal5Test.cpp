// The lookup dialog as a user meets it: searches that confirm, stay or find nothing, the keys,
// title clicks, the hidden ROWID column and the value returned.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include "lookup/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "tests/lookup/LookupFixture.h"

class PesquisaGlobal5Test : public LookupTest {
protected:
    // Opens over the items, searching "Descrição" with "Iniciado", ordered by "Código".
    QVariant open(std::function<void()> steps, const QString& sql = kItems) {
        whenShown(&dialog, std::move(steps));
        // The value returned is the "Código" of the confirmed row, or a null QVariant when the
        // dialog is cancelled.
        return dialog.Open(sql, 1, 2, 1, pgWordSearch, "Código");
    }
    void type(const QString& text) {
        // Return in the search box runs the search. If exactly one row is found, the dialog closes
        // with it.
        dialog.Word_Search->setText(text);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    }
    QString statement() const { return dialog.Query.text(); }

    TF_PesquisaGlobal5 dialog;
    pui::MessageRecorder messages;
};

TEST_P(PesquisaGlobal5Test, ASearchThatFindsOneRowConfirmsIt) {
    // Only "Cimento" starts with "CIM", so the dialog confirms code 3 on its own. The value is a
    // LongLong, and the query is closed once the dialog returns.
    const QVariant value = open([&] { type("cim"); });
    EXPECT_EQ(value.toLongLong(), 3);
    EXPECT_EQ(value.typeId(), QMetaType::LongLong);
    EXPECT_FALSE(dialog.Query.active());
}

TEST_P(PesquisaGlobal5Test, TwoRowsStayOnTheFirstAndNoRowsLeaveTheGridEmpty) {
    bool stayed = false;
    int rowsAfterMiss = -1;
    const QVariant value = open([&] {
        // Two rows keep the dialog open with the first one current. "xyz" finds no row and leaves
        // the grid empty, with no message. "areia g" finds only code 2 and confirms it, which ends
        // the dialog before whenShown would cancel it.
        type("areia");
        stayed = dialog.isVisible();
        EXPECT_EQ(columnTexts(dialog.DBGrid1, 1), (QStringList{"Areia fina", "Areia grossa"}));
        EXPECT_EQ(dialog.Query.recNo(), 0);
        type("xyz");
        rowsAfterMiss = dialog.DBGrid1->view()->model()->rowCount();
        EXPECT_TRUE(dialog.isVisible());
        type("areia g");
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(rowsAfterMiss, 0);
    EXPECT_EQ(value.toLongLong(), 2);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(PesquisaGlobal5Test, EnterInAnEmptySearchBoxStillSearches) {
    open([&] {
        dialog.Word_Search->clear();
        // The find button is off while the box is empty, but Return still searches. "Iniciado"
        // with nothing binds "%", and Upper mode is the starting mode.
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // "Iniciado" with nothing typed: every row whose column is not null.
        EXPECT_EQ(dialog.DBGrid1->view()->model()->rowCount(), 5);
        EXPECT_TRUE(statement().contains("WHERE Upper(\"Descrição\") LIKE :ValorPesquisa"));
        dialog.Word_Search->setText("x");
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
    });
}

TEST_P(PesquisaGlobal5Test, ASingleQuoteIsSearchedAsTextAndNeverEntersTheStatement) {
    const QVariant value = open([&] {
        // The quote is bound as the parameter's value, so the statement text, which has no quotes
        // of its own, holds none. "%'%" matches only "D'água mineral", code 4.
        dialog.ComboBox2->setCurrentIndex(2);  // "Contendo"
        type("'");
        EXPECT_FALSE(statement().contains(u'\''));
    });
    EXPECT_EQ(value.toLongLong(), 4);
}

TEST_P(PesquisaGlobal5Test, UpperCaseModeConvertsAccentedLettersToo) {
    open([&] {
        dialog.RadioMaiuscula->setChecked(true);
        type("ção");
        // "ção" in Upper mode is bound as "ÇÃO%". Identical mode drops the Upper wrapper, so the
        // column is compared as it stands.
        EXPECT_EQ(dialog.Query.paramByName("ValorPesquisa").value().value.toString(), "ÇÃO%");
        dialog.RadioIdentico->setChecked(true);
        dialog.ComboBox2->setCurrentIndex(2);
        type("orç");
        EXPECT_TRUE(statement().contains("WHERE \"Descrição\" LIKE :ValorPesquisa"));
    });
}

TEST_P(PesquisaGlobal5Test, TitleClicksLeaveOneOrderLineAndKeepTheSearch) {
    open([&] {
        type("areia");
        // Sorting by "Descrição" and then by "Código" leaves a single ORDER BY line after the
        // order marker. The "areia" condition and its two rows remain.
        clickTitle(dialog.DBGrid1, 1);
        clickTitle(dialog.DBGrid1, 0);
        EXPECT_EQ(dialog.Query.sql().filter(QRegularExpression("^ORDER BY ")).size(), 1);
        EXPECT_TRUE(statement().endsWith("/* Clausula ORDER BY */\nORDER BY \"Código\""));
        EXPECT_TRUE(statement().contains("WHERE Upper(\"Descrição\") LIKE"));
        EXPECT_EQ(dialog.DBGrid1->view()->model()->rowCount(), 2);
    });
}

TEST_P(PesquisaGlobal5Test, ARowidColumnIsNeitherShownNorOffered) {
    QStringList offered;
    bool hidden = false;
    // A column named rowid is hidden in the grid and left out of the list of searchable columns.
    open(
        [&] {
            for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                offered << dialog.ComboBox1->itemText(i);
            hidden = dialog.DBGrid1->view()->isColumnHidden(0);
        },
        "select codigo rowid, codigo \"Código\", descricao \"Descrição\" from lk_item");
    EXPECT_EQ(offered, (QStringList{"Código", "Descrição"}));
    EXPECT_TRUE(hidden);
}

TEST_P(PesquisaGlobal5Test, EscReturnsNullAndADoubleClickReturnsTheRow) {
    EXPECT_TRUE(open([&] {
                    // The search box has focus on opening. Esc in a combo box cancels, giving a
                    // null QVariant. Double-clicking row 3 returns code 4, and Return on row 1
                    // returns code 2.
                    EXPECT_TRUE(dialog.Word_Search->hasFocus());
                    QTest::keyClick(dialog.ComboBox1, Qt::Key_Escape);
                }).isNull());
    EXPECT_EQ(open([&] { doubleClickRow(dialog.DBGrid1, 3); }).toLongLong(), 4);
    EXPECT_EQ(open([&] {
                  clickRow(dialog.DBGrid1, 1);
                  QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
              }).toLongLong(),
              2);
}

TEST_P(PesquisaGlobal5Test, ARefusedSearchIsReportedAndTheDialogStaysOpen) {
    pui::Application::instance().setExceptionHandler({});
    open([&] {
        // Column 0 is "Código", an integer, and index 4 of the operators is "<". "abc" is
        // therefore compared with a number.
        dialog.ComboBox1->setCurrentIndex(0);
        dialog.RadioIdentico->setChecked(true);
        dialog.ComboBox2->setCurrentIndex(4);  // "<": a text that is no number
        type("abc");
        EXPECT_TRUE(dialog.isVisible());
    });
    // SQLite compares a number with a text without complaint; PostgreSQL refuses the value.
    if (engine() == pdb::Engine::PostgreSQL) {
        EXPECT_EQ(messages.shown().size(), 1u);
    }
}

DRE_INSTANTIATE_ENGINES(PesquisaGlobal5Test);

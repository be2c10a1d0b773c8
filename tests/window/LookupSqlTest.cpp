/*
 * Tests the SQL behind the report window's lookups and the multiple-selection dialog those lookups
 * open. Code-list statements offer only the codes not already written to their in-list table.
 * Family and group statements follow the group type and include a 0 row standing for all. Codes
 * chosen in the dialog are appended line by line after whatever the user typed. Long descriptions
 * are shown whole in the dialog's grid.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "lookup/C_PesquisaMultiplaSelecao5.h"
#include "report/IncomeStatementData.h"
#include "report/ParameterLookupSql.h"
#include "tests/lookup/LookupFixture.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class WindowLookups : public WindowTest {
protected:
    // The first column of the statement's rows, in the statement's order.
    QList<int> codes(const QString& sql) {
        // Walks the query from first to eof, reading field 0 of each row as an integer, so the
        // statement's own order is kept.
        pdb::Query q;
        q.setSql(sql);
        q.open();
        QList<int> out;
        for (q.first(); !q.eof(); q.next()) out << int(q.field(0).asInteger());
        return out;
    }
    // The same ascending, for the lookups that the dialog orders itself.
    QList<int> sortedCodes(const QString& sql) {
        // Sorting removes any dependence on the order in which the engine returns rows that the
        // statement does not order.
        QList<int> out = codes(sql);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(WindowLookups, CodeListsOfferOnlyCodesNotYetListed) {
    // Warehouse 1 is already listed, so argument 1 offers only 2, while argument 0 offers 2 and 3.
    report::writeInList(report::kWarehouses, {1});
    EXPECT_EQ(codes(report::warehouseListSql(1)), QList<int>{2});
    EXPECT_EQ(codes(report::warehouseListSql(0)), (QList<int>{2, 3}));
    report::writeInList(report::kPurchaseCategories, {2});
    EXPECT_EQ(codes(report::purchaseCategoryListSql()), QList<int>{1});

    // An empty list excludes only the account passed as the second argument: with kRent passed,
    // kPower alone remains, and with 0 both accounts are offered.
    report::writeInList(report::kExcludedAccounts, {});
    EXPECT_EQ(codes(report::excludedAccountListSql(1, kRent)), QList<int>{kPower});
    EXPECT_EQ(codes(report::excludedAccountListSql(1, 0)), (QList<int>{kRent, kPower}));
    report::writeInList(report::kExcludedAccounts, {kPower});
    EXPECT_TRUE(codes(report::excludedAccountListSql(1, kRent)).isEmpty());

    report::writeInList(report::kExcludedGroups, {10});
    EXPECT_EQ(codes(report::excludedGroupListSql(1, 30)), QList<int>{20});
    EXPECT_EQ(codes(report::excludedGroupListSql(0, 0)), (QList<int>{20, 30, 40}));
}

TEST_P(WindowLookups, FamiliesAndGroupsFollowTheGroupTypeWithTheirAllRow) {
    EXPECT_EQ(sortedCodes(report::familyLookupSql(QStringLiteral("P"))), (QList<int>{0, 1, 2}));
    EXPECT_EQ(sortedCodes(report::familyLookupSql(QStringLiteral("M"))), (QList<int>{0, 1}));
    EXPECT_EQ(sortedCodes(report::groupLookupSql(QStringLiteral("M"), 1)), (QList<int>{0, 10, 20}));
    EXPECT_EQ(sortedCodes(report::groupLookupSql(QStringLiteral("P"), 0)),
              (QList<int>{0, 10, 30, 40}));
    EXPECT_EQ(sortedCodes(report::groupLookupSql(QStringLiteral("T"), 2)), (QList<int>{0, 40}));
    EXPECT_EQ(sortedCodes(report::accountLookupSql(1)), (QList<int>{kRent, kPower}));
    // A group type carrying a quote is refused with invalid_argument instead of being returned as
    // SQL.
    EXPECT_THROW(report::groupLookupSql(QStringLiteral("P' or 1=1 --"), 0), std::invalid_argument);
}

TEST_P(WindowLookups, ChosenCodesAreAppendedAsLinesAfterWhatWasTypedByHand) {
    w().cbxEmpresa->setCurrentIndex(-1);                   // no company: every company's warehouses
    w().MAlmoxarifado->setPlainText(QStringLiteral("1"));  // typed, without a final break
    // The dialog is modal, so its answers are scheduled before the click; the timer waits for the
    // modal to appear, then selects every row and confirms.
    QTimer::singleShot(0, [] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        auto* dialog =
            qobject_cast<TF_PesquisaMultiplaSelecao5*>(QApplication::activeModalWidget());
        // Without the dialog, the lambda returns and the expectations below fail on the unchanged
        // text.
        if (!dialog) return;
        dialog->B_SelecionarTudo->click();
        dialog->B_OK->click();
    });
    w().Btn_PesquisaAlmoxarifado->click();
    reactivate();
    // The hand-typed 1, which has no trailing break, is followed by a break and then the chosen 2
    // and 3; no second 1 appears.
    EXPECT_EQ(w().MAlmoxarifado->toPlainText(), QStringLiteral("1\n2\n3"));
    EXPECT_EQ(w().focusWidget(), w().MAlmoxarifado);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(WindowLookups, TheCodeListLookupsShowWholeDescriptions) {
    const char* updates[] = {
        "update norva_mat.almoxarifado set nome = 'Depósito central de mercadorias para revenda'",
        "update norva_mat.categoria_nota_entrada set descricao = "
        "'Compra para comercialização de mercadorias do estado'",
        "update norva_fis.conta_contabil set descricao = "
        "'Telefone e comunicação de dados das filiais'",
        "update norva_mat.grupo set nome = 'Energia elétrica e serviços de manutenção predial'"};
    // Gives every row of the four tables a long description, the case in which a narrow column
    // would cut the text.
    for (const char* sql : updates) c().execute(QString::fromUtf8(sql));
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));  // the group list needs a family
    for (QToolButton* button :
         {w().Btn_PesquisaAlmoxarifado, w().Btn_CategoriaCompra, w().Btn_PesquisaDesconsiderarConta,
          w().Btn_PesquisaDesconsiderarGrupo}) {
        SCOPED_TRACE(button->objectName().toStdString());
        w().MAlmoxarifado->clear();  // every warehouse of the company is offered
        bool seen = false;
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
            auto* dialog =
                qobject_cast<TF_PesquisaMultiplaSelecao5*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Lets the dialog fill its grid before the row count and the texts are read.
            QCoreApplication::processEvents();
            seen = dialog->DBGrid1->view()->model()->rowCount() > 0;
            expectWholeTexts(dialog->DBGrid1);
            expectCurrentRowShown(dialog->DBGrid1, 0);
            // Cancelling leaves the code lists unchanged for the next button in the loop.
            dialog->B_Cancela->click();
        });
        button->click();
        reactivate();
        EXPECT_TRUE(seen);
    }
}

DRE_INSTANTIATE_ENGINES(WindowLookups);

}  // namespace
}  // namespace windowtest

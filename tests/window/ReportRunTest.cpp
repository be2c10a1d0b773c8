/*
 * Runs the report window's Visualiza and Imprime buttons against the parameter world and checks
 * where a run stops and what it hands on. Each test reads three traces: the message boxes recorded
 * in boxes, the toPrinter flags in produced (one per run that reached the report, set up by
 * WindowTest::SetUp), and the keys inList reads back from the named lists. When statement() stays
 * null and produced stays empty, no run got as far as the report.
 */
#include <QPlainTextEdit>
#include <QToolButton>

#include "report/IncomeStatement.h"
#include "report/IncomeStatementData.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using pui::MessageIcon;

// Shown with the Information icon when the period has no rows; two tests expect it.
const QString kNoData = QString::fromUtf8(
    "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!.");
const QString kNoWarehouse = QString::fromUtf8("Atenção! O Almoxarifado deve ser informado!.");
// A band of the report that tests hide beforehand: a run that reaches the report makes it visible
// again, so if it is still hidden the run stopped earlier.
const QString kColumnTitles = QStringLiteral("ppGroupHeaderBand2");

// The window set to January 2024, the period of the world's movements.
class ReportRun : public WindowTest {
protected:
    // The base date is set too, because TheStatementTakesTheFieldsAsTheyStand checks dataBase
    // against it.
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        w().Edt_DataInicio->setDate(QDate(2024, 1, 1));
        w().Edt_DataFim->setDate(QDate(2024, 1, 31));
        w().Edt_DataBase->setDate(QDate(2024, 1, 31));
    }
};

// Covers three cases: a blank start, a blank end, and an end before the start. The focus goes to
// the start field in the first and third cases and to the end field in the second.
TEST_P(ReportRun, APeriodThatIsNotValidStopsBeforeAnyListIsWritten) {
    const struct {
        QString start, end;
        const char* message;
        bool focusOnStart;
    } cases[] = {
        {QString(), QStringLiteral("31/01/2024"), "ATENÇÃO: É necessário informar a data inicial.",
         true},
        {QStringLiteral("01/01/2024"), QString(), "ATENÇÃO: É necessário informar a data final.",
         false},
        {QStringLiteral("01/02/2024"), QStringLiteral("31/01/2024"),
         "ATENÇÃO: A data final deve ser maior ou igual a data inicial.", true},
    };
    // With one category listed, an empty category list after the click shows that the run stopped
    // before any list was written.
    w().MCategoriaCompra->setPlainText(QStringLiteral("1"));
    for (const auto& c : cases) {
        boxes.clear();
        w().Edt_DataInicio->setText(c.start);
        w().Edt_DataFim->setText(c.end);
        click(w().B_Visualiza);
        // ASSERT rather than EXPECT, so that the boxes.shown()[0] reads below only happen when
        // exactly one box appeared.
        ASSERT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
        // The cast gives both arms of the conditional the QWidget* type that focusWidget()
        // returns.
        EXPECT_EQ(w().focusWidget(),
                  c.focusOnStart ? static_cast<QWidget*>(w().Edt_DataInicio) : w().Edt_DataFim);
        EXPECT_TRUE(inList(report::kPurchaseCategories).isEmpty());
    }
    EXPECT_EQ(w().statement(), nullptr);
    EXPECT_TRUE(produced.isEmpty());
}

TEST_P(ReportRun, NoWarehouseListedStopsWithTheWarningOnTheMemo) {
    someMovement();
    // An empty memo and a memo of bare line breaks both count as no warehouse, because empty lines
    // are skipped.
    for (const QString& memo : {QString(), QStringLiteral("\n\n")}) {
        boxes.clear();
        w().MAlmoxarifado->setPlainText(memo);
        click(w().B_Visualiza);
        ASSERT_EQ(boxes.texts(), QStringList{kNoWarehouse});
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(w().focusWidget(), w().MAlmoxarifado);
        EXPECT_TRUE(inList(report::kWarehouses).isEmpty());
    }
    EXPECT_EQ(w().statement(), nullptr);
    EXPECT_TRUE(produced.isEmpty());
}

// Whole-empty lines are skipped, but a line of spaces is not: it reaches the integer conversion as
// "  " and fails. The check uses contains because the error box carries more text than the quoted
// message.
TEST_P(ReportRun, ALineOfBlanksOrTextIsAConversionError) {
    someMovement();
    const struct {
        QString memo, message;
    } cases[] = {{"1\n  \n2", "'  ' não é um valor inteiro válido."},
                 {"1\nx", "'x' não é um valor inteiro válido."}};
    for (const auto& c : cases) {
        boxes.clear();
        w().MAlmoxarifado->setPlainText(c.memo);
        click(w().B_Visualiza);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Error);
        EXPECT_TRUE(boxes.shown()[0].text.contains(c.message))
            << boxes.shown()[0].text.toStdString();
    }
    EXPECT_EQ(w().statement(), nullptr);
    EXPECT_TRUE(produced.isEmpty());
}

// Example: "1\n\n2" writes keys {1,2} and the header "1,2". "2\n1\n" reads back as {1,2}, but its
// header keeps the typed order "2,1", and the trailing break adds no entry. The empty exclusion
// memo leaves both its list and its header empty. A single preview run gives produced == {false}.
TEST_P(ReportRun, WritesTheKeysAndCommaListsFromTheMemosLineByLine) {
    someMovement();
    w().MAlmoxarifado->setPlainText(QStringLiteral("1\n\n2"));
    w().MCategoriaCompra->setPlainText(QStringLiteral("2\n1\n"));
    w().MDesconsideraContas->setPlainText(QString());
    click(w().B_Visualiza);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(inList(report::kWarehouses), (QList<int>{1, 2}));
    ASSERT_NE(w().statement(), nullptr);
    EXPECT_EQ(w().statement()->header.almoxarifado, QStringLiteral("1,2"));
    EXPECT_EQ(inList(report::kPurchaseCategories), (QList<int>{1, 2}));
    EXPECT_EQ(w().statement()->header.categoriaCompra, QStringLiteral("2,1"));
    EXPECT_TRUE(inList(report::kExcludedAccounts).isEmpty());
    EXPECT_TRUE(w().statement()->header.desconsiderarContas.isEmpty());
    EXPECT_TRUE(w().statement()->header.desconsiderarGrupos.isEmpty());
    EXPECT_EQ(produced, QList<bool>{false});
}

TEST_P(ReportRun, TheStatementTakesTheFieldsAsTheyStand) {
    someMovement();
    w().cxRadioGroup1_1->setChecked(true);  // "Emissão"
    w().RdG_GrupoTipo_2->setChecked(true);  // "Todos"
    w().cbxEmpresaLocal->setCurrentIndex(2);
    typeAndLeave(w().Edt_ContaContabil, QString::number(kRent));
    click(w().B_Visualiza);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_NE(w().statement(), nullptr);
    const report::IncomeStatementParameters& p = w().statement()->parameters;
    EXPECT_EQ(p.codigoEmpresa, 1);
    EXPECT_EQ(p.dataInicio, QDate(2024, 1, 1));
    EXPECT_EQ(p.dataFim, QDate(2024, 1, 31));
    EXPECT_EQ(p.dataBase, QDate(2024, 1, 31));
    EXPECT_EQ(p.tipo, QStringLiteral("T"));
    EXPECT_EQ(p.relativo, QStringLiteral("E"));
    EXPECT_EQ(p.codigoEmpresaLocal, 2);
    EXPECT_EQ(p.conta(), kRent);
    EXPECT_EQ(w().statement()->header.contaContabil, QStringLiteral("110 - Aluguel"));
}

// No someMovement(), so the January period has no rows.
TEST_P(ReportRun, NoRowsStopsWithTheInformationAndNothingIsProduced) {
    w().ppReport->setVisible(kColumnTitles, false);
    click(w().B_Visualiza);
    ASSERT_EQ(boxes.texts(), QStringList{kNoData});
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(w().statement(), nullptr);
    EXPECT_FALSE(w().ppReport->isVisible(kColumnTitles));  // the run stopped before the report
    EXPECT_TRUE(produced.isEmpty());
}

// The unknown family gives a warning, but the run goes on and ends at the no-data information, so
// two boxes appear in that order.
TEST_P(ReportRun, AnUnknownFamilyWarnsThenRunsToNoData) {
    someMovement();
    w().Edt_Familia->setText(QStringLiteral("99"));
    click(w().B_Visualiza);
    EXPECT_EQ(boxes.texts(),
              (QStringList{QString::fromUtf8("Família inválida ou não cadastrada!"), kNoData}));
}

// The account is set with setText and never left, and the focus sits on another field, so the
// synthetic account is only caught when the run checks it.
TEST_P(ReportRun, AnAccountThatStopsEndsTheRunWhicheverFieldHadTheFocus) {
    someMovement();
    w().Edt_ContaContabil->setText(QString::number(kSynthetic));
    w().MAlmoxarifado->setFocus();
    click(w().B_Visualiza);
    EXPECT_EQ(boxes.texts(),
              QStringList{QString::fromUtf8("Conta Contábil não é do tipo analítica!")});
    EXPECT_EQ(w().statement(), nullptr);
    EXPECT_TRUE(produced.isEmpty());
}

// The first run goes through Imprime, so produced records true and the hidden titles come back. On
// the second run every list is replaced rather than added to: the groups read {20} and the cleared
// categories read empty.
TEST_P(ReportRun, PrintGoesToThePrinterAndASecondRunRewritesEveryKey) {
    someMovement();
    w().ppReport->setVisible(kColumnTitles, false);      // as an earlier run may leave them
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));  // group exclusions need a family
    w().MDesconsideraGrupo->setPlainText(QStringLiteral("10\n20"));
    w().MCategoriaCompra->setPlainText(QStringLiteral("1"));
    click(w().B_Imprime);
    EXPECT_TRUE(w().ppReport->isVisible(kColumnTitles));
    EXPECT_EQ(inList(report::kExcludedGroups), (QList<int>{10, 20}));

    w().MAlmoxarifado->setPlainText(QStringLiteral("1"));
    w().MDesconsideraGrupo->setPlainText(QStringLiteral("20"));
    w().MCategoriaCompra->clear();
    click(w().B_Visualiza);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(produced, (QList<bool>{true, false}));
    EXPECT_EQ(inList(report::kWarehouses), QList<int>{1});
    EXPECT_EQ(inList(report::kExcludedGroups), QList<int>{20});
    EXPECT_TRUE(inList(report::kPurchaseCategories).isEmpty());
    EXPECT_EQ(w().statement()->header.desconsiderarGrupos, QStringLiteral("20"));
    EXPECT_TRUE(w().statement()->header.categoriaCompra.isEmpty());
}

DRE_INSTANTIATE_ENGINES(ReportRun);

}  // namespace
}  // namespace windowtest

/*
 * Tests the parameter window of the income statement report on each engine. It covers the window's
 * opening state and the date, company, family, group and account fields as the user leaves them,
 * including the warning each refusal shows. A new choice empties the dependent fields and
 * exclusion lists, while the same choice keeps them. F3 opens a lookup, and the title stays fixed
 * while the shared button texts follow the active language. Boxes are captured in boxes, and
 * fields are filled and left through typeAndLeave.
 */
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "lookup/C_PesquisaGlobal5.h"
#include "platform/ui/Language.h"
#include "report/IncomeStatementData.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using pui::MessageIcon;

class ParameterWindow : public WindowTest {};

TEST_P(ParameterWindow, OpensWithTodayTheSessionsCompanyAndItsActiveWarehouses) {
    // Today's date in the day/month/year form that the three date fields show on opening.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(w().windowTitle(), QString::fromUtf8("Demonstrativo do Resultado do Exercício"));
    for (DateEdit* edit : {w().Edt_DataInicio, w().Edt_DataFim, w().Edt_DataBase})
        EXPECT_EQ(edit->text(), today);
    // Company 1 of two comes from the session, and the local company list starts on its all row,
    // key 0, one of three items.
    EXPECT_EQ(w().cbxEmpresa->currentText(), QStringLiteral("( 01) Empresa 1"));
    EXPECT_EQ(w().EmpresaKey(), 1);
    EXPECT_EQ(w().cbxEmpresa->count(), 2);
    EXPECT_EQ(w().cbxEmpresaLocal->currentText(), QStringLiteral(" <Todas>"));
    EXPECT_EQ(w().EmpresaLocalKey(), 0);
    EXPECT_EQ(w().cbxEmpresaLocal->count(), 3);
    // The active warehouses of company 1 are written both as lines of the text box and into the
    // warehouse in-list table.
    EXPECT_EQ(w().MAlmoxarifado->toPlainText(), QStringLiteral("1\n2"));
    EXPECT_EQ(inList(report::kWarehouses), (QList<int>{1, 2}));
    EXPECT_EQ(w().RelativoValue(), QStringLiteral("V"));
    EXPECT_EQ(w().GrupoTipoValue(), QStringLiteral("P"));
    EXPECT_EQ(w().lbNomeEmpenho->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(w().Label11->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(w().Label8->text(), QStringLiteral("<Todos>"));
    // Without a family, the group code, the group lookup and the group exclusions are all
    // disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{w().Edt_Grupo, w().Btn_PesquisaGrupo,
                                                            w().MDesconsideraGrupo,
                                                            w().Btn_PesquisaDesconsiderarGrupo})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(w().Edt_ContaContabil->text().isEmpty());
    EXPECT_EQ(w().Btn_PesquisaAlmoxarifado->toolTip(), QStringLiteral("Consulta ..."));
    EXPECT_TRUE(w().Btn_PesquisaFamilia->toolTip().isEmpty());
}

TEST_P(ParameterWindow, AnEmptyOrPartialDateReadsAsNotEntered) {
    w().Edt_DataInicio->setText(QString());
    // Empty and impossible dates both give a day count of 0, while 1 January 2024 gives 45292.
    EXPECT_EQ(w().Edt_DataInicio->DayCount(), 0);
    w().Edt_DataInicio->setText(QStringLiteral("31/02/2024"));
    EXPECT_EQ(w().Edt_DataInicio->DayCount(), 0);
    w().Edt_DataInicio->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(w().Edt_DataInicio->DayCount(), 45292);
}

TEST_P(ParameterWindow, ChoosingOrLeavingTheCompanyReloadsTheWarehouses) {
    w().cbxEmpresa->setFocus();
    QTest::keyClick(w().cbxEmpresa, Qt::Key_Down);  // the next company, as a close-up does
    // The emitted activated signal, with index 1, reloads the list; that company's only active
    // warehouse is 3.
    emit w().cbxEmpresa->activated(1);
    EXPECT_EQ(w().MAlmoxarifado->toPlainText(), QStringLiteral("3"));
    EXPECT_EQ(inList(report::kWarehouses), (QList<int>{3}));

    // Hand-typed codes are discarded: leaving the company box with Tab reloads the list from the
    // company, even though the company did not change.
    w().MAlmoxarifado->setPlainText(QStringLiteral("7\n8"));
    w().cbxEmpresa->setFocus();
    QTest::keyClick(w().windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(w().MAlmoxarifado->toPlainText(), QStringLiteral("3"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(ParameterWindow, AFamilyEnablesTheGroupFieldsAndZeroDisablesThemAgain) {
    // A valid family fills in its name, enables the group fields and moves the focus on to the
    // group code.
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));
    EXPECT_EQ(w().Label11->text(), QString::fromUtf8("Família 1"));
    EXPECT_TRUE(w().Edt_Grupo->isEnabled());
    EXPECT_TRUE(w().MDesconsideraGrupo->isEnabled());
    EXPECT_TRUE(w().Btn_PesquisaDesconsiderarGrupo->isEnabled());
    EXPECT_EQ(w().focusWidget(), w().Edt_Grupo);

    typeAndLeave(w().Edt_Grupo, QStringLiteral("30"));
    EXPECT_EQ(w().Label8->text(), QStringLiteral("Produtos"));
    w().MDesconsideraGrupo->setPlainText(QStringLiteral("10"));

    typeAndLeave(w().Edt_Familia, QStringLiteral("0"));
    EXPECT_EQ(w().Label11->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(w().Label8->text(), QStringLiteral("<Todos>"));
    EXPECT_TRUE(w().Edt_Grupo->text().isEmpty());
    EXPECT_TRUE(w().MDesconsideraGrupo->toPlainText().isEmpty());
    EXPECT_FALSE(w().Edt_Grupo->isEnabled());
    EXPECT_FALSE(w().Btn_PesquisaGrupo->isEnabled());
    EXPECT_FALSE(w().MDesconsideraGrupo->isEnabled());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(ParameterWindow, AnUnknownFamilyWarnsAndLeavesTheGroupFieldsAsTheyWere) {
    typeAndLeave(w().Edt_Familia, QStringLiteral("99"));
    // An unknown family leaves its name label empty, keeps the focus in the field and does not
    // enable the group fields.
    ASSERT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Família inválida ou não cadastrada!")});
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(w().Label11->text().isEmpty());
    EXPECT_EQ(w().focusWidget(), w().Edt_Familia);
    EXPECT_FALSE(w().Edt_Grupo->isEnabled());
}

TEST_P(ParameterWindow, ANewFamilyEmptiesTheGroupButTheSameFamilyKeepsIt) {
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));
    typeAndLeave(w().Edt_Grupo, QStringLiteral("30"));
    // The same family again counts as no change, so the group stays; a different family empties
    // it.
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));
    EXPECT_EQ(w().Edt_Grupo->text(), QStringLiteral("30"));
    typeAndLeave(w().Edt_Familia, QStringLiteral("2"));
    EXPECT_EQ(w().Edt_Grupo->Value(), 0);  // emptied; focused, the edit shows its 0
    EXPECT_EQ(w().focusWidget(), w().Edt_Grupo);
    EXPECT_EQ(w().Label8->text(), QStringLiteral("<Todos>"));
}

TEST_P(ParameterWindow, AGroupOfAnotherFamilyIsUnknownAndAnInactiveOneStops) {
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));
    typeAndLeave(w().Edt_Grupo, QStringLiteral("30"));
    typeAndLeave(w().Edt_Grupo, QStringLiteral("40"));  // family 2's
    ASSERT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Grupo inválido ou não cadastrado!")});
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(w().Label8->text(), QStringLiteral("Produtos"));  // kept
    EXPECT_EQ(w().focusWidget(), w().Edt_Grupo);

    // boxes keeps every box shown since its last clear, so it is emptied before the second check.
    boxes.clear();
    typeAndLeave(w().Edt_Grupo, QString::number(kInactiveGroup));
    ASSERT_EQ(boxes.texts(),
              QStringList{QString::fromUtf8("Atenção! Grupo Informado não está ativo!")});
    // An inactive group is an error rather than a warning, and unlike an unknown group it clears
    // the group's name.
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(w().Label8->text().isEmpty());
    EXPECT_EQ(w().focusWidget(), w().Edt_Grupo);
}

TEST_P(ParameterWindow, ANewGroupEmptiesTheGroupExclusions) {
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));
    typeAndLeave(w().Edt_Grupo, QStringLiteral("30"));
    w().MDesconsideraGrupo->setPlainText(QStringLiteral("10"));
    // Leaving the same group keeps its exclusions, while a different group empties them.
    typeAndLeave(w().Edt_Grupo, QStringLiteral("30"));
    EXPECT_EQ(w().MDesconsideraGrupo->toPlainText(), QStringLiteral("10"));
    typeAndLeave(w().Edt_Grupo, QStringLiteral("20"));
    EXPECT_TRUE(w().MDesconsideraGrupo->toPlainText().isEmpty());
}

TEST_P(ParameterWindow, AnAccountThatCannotBeUsedIsRefusedWithItsMessage) {
    const std::pair<int, const char*> cases[] = {
        {999, "Conta Contábil inexistente!"},
        {kInactive, "Conta Contábil Inativa!"},
        {kSynthetic, "Conta Contábil não é do tipo analítica!"},
    };
    for (const auto& [account, message] : cases) {
        boxes.clear();
        // The label is set to a known text first, so that clearing it on refusal can be seen.
        w().lbNomeEmpenho->setText(QStringLiteral("antes"));
        typeAndLeave(w().Edt_ContaContabil, QString::number(account));
        ASSERT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << account;
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(w().lbNomeEmpenho->text().isEmpty()) << account;
        EXPECT_EQ(w().focusWidget(), w().Edt_ContaContabil) << account;
    }
}

TEST_P(ParameterWindow, TheSameAccountKeepsItsExclusionsAndAnotherEmptiesThem) {
    typeAndLeave(w().Edt_ContaContabil, QString::number(kRent));
    EXPECT_EQ(w().lbNomeEmpenho->text(), QStringLiteral("Aluguel"));
    w().MDesconsideraContas->setPlainText(QString::number(kPower));
    // The in-list table is written by hand to match the text box, so the test can see whether a
    // later change empties both.
    report::writeInList(report::kExcludedAccounts, {kPower});

    typeAndLeave(w().Edt_ContaContabil, QString::number(kRent));
    EXPECT_EQ(w().MDesconsideraContas->toPlainText(), QString::number(kPower));
    EXPECT_EQ(inList(report::kExcludedAccounts), QList<int>{kPower});

    typeAndLeave(w().Edt_ContaContabil, QString::number(kPower));
    EXPECT_EQ(w().lbNomeEmpenho->text(), QStringLiteral("Energia"));
    EXPECT_TRUE(w().MDesconsideraContas->toPlainText().isEmpty());
    EXPECT_TRUE(inList(report::kExcludedAccounts).isEmpty());

    // An empty account means all accounts and raises no warning.
    typeAndLeave(w().Edt_ContaContabil, QString());
    EXPECT_EQ(w().lbNomeEmpenho->text(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

// The class of the modal dialog that F3 in edit opens; the dialog is cancelled at once.
QString dialogOpenedByF3(QWidget* edit) {
    // Stays empty when no modal opens within the one-second wait; a dialog that does open is
    // rejected so the test can go on.
    QString opened;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 1000);
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F3);
    QTest::qWait(10);  // without a dialog, the timer runs here
    return opened;
}

TEST_P(ParameterWindow, F3InACodeFieldOpensItsLookup) {
    EXPECT_EQ(dialogOpenedByF3(w().Edt_ContaContabil), QStringLiteral("TF_PesquisaGlobal5"));
    reactivate();
    EXPECT_EQ(dialogOpenedByF3(w().Edt_Familia), QStringLiteral("TF_PesquisaGlobal5"));
    reactivate();
    typeAndLeave(w().Edt_Familia, QStringLiteral("1"));
    EXPECT_EQ(dialogOpenedByF3(w().Edt_Grupo), QStringLiteral("TF_PesquisaGlobal5"));
    reactivate();
    // With the account's lookup button disabled, F3 in its field opens nothing.
    w().Btn_PesquisaEmpenho->setEnabled(false);
    EXPECT_TRUE(dialogOpenedByF3(w().Edt_ContaContabil).isEmpty());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_P(ParameterWindow, KeepsItsOwnTitleInEveryLanguageWhileTheBaseTextsFollowIt) {
    const QString title = QString::fromUtf8("Demonstrativo do Resultado do Exercício");
    auto& languages = pui::LanguageDispatcher::instance();
    const struct {
        int language;
        const char* visualiza;
    } cases[] = {{2, "&Ver"}, {3, "&View"}, {1, "&Visualiza"}, {3, "&View"}};
    for (const auto& c : cases) {
        languages.setActiveLanguage(c.language);  // as each DBSync does
        EXPECT_EQ(w().windowTitle(), title) << c.language;
        EXPECT_EQ(w().B_Visualiza->text(), QString::fromUtf8(c.visualiza));
        // A window opened in that language starts with the same title.
        TF_RDemonstrativoResultadoExercicio later;
        EXPECT_EQ(later.windowTitle(), title) << c.language;
    }
    // Restores language 1 for the other tests, since the dispatcher is shared by the whole
    // process.
    languages.setActiveLanguage(1);
}

DRE_INSTANTIATE_ENGINES(ParameterWindow);

}  // namespace
}  // namespace windowtest

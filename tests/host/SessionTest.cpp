// Taking over the host's connection: its session parameters, their consumption and the language.

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>

#include "erp/SqliteRoutines.h"
#include "host/U_NORVA.h"
#include "platform/ui/Language.h"
#include "tests/host/HostFixture.h"

namespace {

class SessionTest : public HostTest {
protected:
    void addSessionRow(const QString& name, const QString& value, double order) {
        pdb::ParamMap p;
        p["n"] = pdb::ParamValue::fromText(name);
        p["c"] = pdb::ParamValue::fromText(value);
        p["o"] = pdb::ParamValue::fromFloat(order);
        exec("insert into norva.norva_session (name, c_value, n_value) values (:n, :c, :o)", p);
    }
};

TEST_P(SessionTest, RowsBecomeTheParameterListInOrderAndAreConsumed) {
    addSessionRow("*BDE*USER NAME", "ana", 2);
    addSessionRow("*BDE*LANGUAGE", "3", 1);
    addSessionRow("*BDE*A*BDE*B", "x", 3);    // every occurrence of the prefix goes
    addSessionRow("X*BDE*OTHER", "kept", 4);  // the prefix not at the start: not ours
    module->AdoptHostConnection(&db->connection());
    EXPECT_EQ(module->Database1.params(), (QStringList{"LANGUAGE=3", "USER NAME=ana", "AB=x"}));
    EXPECT_EQ(pui::LanguageDispatcher::instance().activeLanguage(), 3);
    EXPECT_EQ(scalar("select count(*) from norva.norva_session"), 1);
    EXPECT_EQ(module->Database1.state(), pdb::Database::State::Adopted);

    // A second adoption finds no rows: empty list, Portuguese again.
    module->AdoptHostConnection(&db->connection());
    EXPECT_TRUE(module->Database1.params().isEmpty());
    EXPECT_EQ(pui::LanguageDispatcher::instance().activeLanguage(), 1);
}

TEST_P(SessionTest, LanguageThatIsNotANumberIsPortuguese) {
    pui::LanguageDispatcher::instance().setActiveLanguage(2);
    addSessionRow("*BDE*LANGUAGE", "x", 1);
    module->AdoptHostConnection(&db->connection());
    EXPECT_EQ(pui::LanguageDispatcher::instance().activeLanguage(), 1);
}

// The texts of the print dialog's buttons.
QStringList printDialogButtons() {
    QPrintDialog dialog;
    QStringList texts;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
    return texts;
}

TEST_P(SessionTest, QtsOwnDialogsSpeakTheSessionsLanguageUntilTheDataModuleGoes) {
    const struct {
        const char* language;
        QString options, cancel;
    } cases[] = {{"1", "&Opções >>", "Cancelar"},
                 {"2", "&Opciones >>", "Cancelar"},
                 {"3", "&Options >>", "Cancel"},
                 {"1", "&Opções >>", "Cancelar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        addSessionRow("*BDE*LANGUAGE", c.language, 1);
        module->AdoptHostConnection(&db->connection());
        const QStringList texts = printDialogButtons();
        EXPECT_TRUE(texts.contains(c.options)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(c.cancel)) << texts.join(u'|').toStdString();
    }
    module.reset();  // as LibExit frees it
    EXPECT_TRUE(printDialogButtons().contains("&Options >>"));
}

DRE_INSTANTIATE_ENGINES(SessionTest);

// Only SQLite: the own connection is opened from a target, and a PostgreSQL role needs a server
// set up with it; the statements themselves are the same on both engines.
TEST(OwnConnectionTest, ConnectsWithStoredDefaultsAndRunsTheAfterConnectStatements) {
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(pdb::Engine::SQLite, testsupport::erpSchema());
    TDataModule_Library module;
    module.Database1.close();
    module.Database1.setTarget(db.target());
    QStringList params = module.Database1.params();
    params.replaceInStrings(QRegularExpression("^DEFAULT COMPANY=.*"), "DEFAULT COMPANY=2");
    module.Database1.setParams(params);
    EXPECT_EQ(CurrentCompanyCode().toInt(), 2);  // the query opened the own connection
    EXPECT_EQ(module.Database1.state(), pdb::Database::State::Own);
}

}  // namespace

// The module as a Qt host meets it through libdre.so: what loading makes, DBSync taking over the
// host's session, report windows opened modally and not, and LibExit leaving nothing behind.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "app/HostSession.h"
#include "tests/module/ModuleHost.h"
#include "tests/module/WhileModal.h"

namespace moduletest {
namespace {

const QStringList kModuleWindows{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                 "F_PesquisaGlobal5Report", "F_Erro"};
const QString kReportWindow = QStringLiteral("F_RDemonstrativoResultadoExercicio");

QString viewCaption(QWidget* window) {
    return window->findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->text();
}

using ExportsTest = ModuleHostTest;

TEST_P(ExportsTest, LoadingMakesTheModuleWindowsHiddenAndLibExitFreesThemBeforeUnloading) {
    auto module = std::make_unique<ModuleLibrary>();
    for (const QString& name : kModuleWindows) {
        EXPECT_EQ(windowsNamed(name).size(), 1) << name.toStdString();
        EXPECT_TRUE(visibleWindowsNamed(name).isEmpty()) << name.toStdString();
    }
    module->LibExit();
    for (const QString& name : kModuleWindows) EXPECT_TRUE(windowsNamed(name).isEmpty());
    module->unload();
    EXPECT_FALSE(ModuleLibrary::inProcess());
}

TEST_P(ExportsTest, DBSyncTakesTheSessionRowsAndTheLanguageEachTime) {
    writeHostSessionRows(c(), hostSessionParams(c(), 3));
    ModuleLibrary module;
    module.DBSync(c());
    EXPECT_EQ(scalar("select count(*) from norva.norva_session where name like '*BDE*%'"), 0);

    module.open(0);
    const auto windows = visibleWindowsNamed(kReportWindow);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(viewCaption(windows[0]), "&View");

    // A second DBSync finds no rows: the language is Portuguese again, also in the open window.
    module.DBSync(c());
    EXPECT_EQ(viewCaption(windows[0]), "&Visualiza");
    // The module still works in the host's session.
    module.open(0);
    EXPECT_EQ(visibleWindowsNamed(kReportWindow).size(), 2);
}

TEST_P(ExportsTest, OnlyTheLowByteOfTheFlagAsksForAModalWindow) {
    ModuleLibrary module;
    module.DBSync(c());

    QStringList seenModal;
    {
        WhileModal user([&](QWidget* modal) {
            seenModal << modal->objectName();
            QTest::mouseClick(modal->findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
        });
        module.open(0x201);  // low byte 1: modal, shown until closed, then freed
    }
    EXPECT_EQ(seenModal, QStringList{kReportWindow});
    EXPECT_TRUE(windowsNamed(kReportWindow).isEmpty());

    module.open(0x100);  // low byte 0: not modal; the call returns with the window open
    module.open(0x100);
    EXPECT_EQ(visibleWindowsNamed(kReportWindow).size(), 2);
}

TEST_P(ExportsTest, LibExitClosesOpenWindowsSoTheHostCanUnloadAndGoOn) {
    auto module = std::make_unique<ModuleLibrary>();
    module->DBSync(c());
    module->open(0);
    module->open(0);
    ASSERT_EQ(visibleWindowsNamed(kReportWindow).size(), 2);

    module->LibExit();
    EXPECT_TRUE(windowsNamed(kReportWindow).isEmpty());
    module->unload();
    EXPECT_FALSE(ModuleLibrary::inProcess());
    // The host's own events go on without the module's code.
    auto* own = new QWidget;
    own->show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    delete own;
    QCoreApplication::processEvents();
}

TEST_P(ExportsTest, AfterDBSyncAnErrorOfAWindowReachesTheErrorWindow) {
    ModuleLibrary module;
    module.DBSync(c());
    dropCompanyTable();
    QStringList seen;
    {
        WhileModal user([&](QWidget* modal) {
            seen << modal->objectName();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        module.open(0);  // showing the window reads the companies
    }
    EXPECT_EQ(seen, QStringList{"F_Erro"});
}

DRE_INSTANTIATE_ENGINES(ExportsTest);

}  // namespace
}  // namespace moduletest

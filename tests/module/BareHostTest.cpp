// A host without Qt's application object: the module makes its own when it first needs one,
// and leaves cleanly. The program's main makes no QApplication.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/HostSession.h"
#include "tests/module/ModuleHost.h"

namespace moduletest {
namespace {

using BareHostTest = ModuleHostTest;

TEST_P(BareHostTest, TheModuleMakesItsApplicationAtDBSyncAndLeavesCleanly) {
    writeHostSessionRows(c(), hostSessionParams(c(), 2));
    const bool firstInProcess = !QCoreApplication::instance();
    ModuleLibrary module;
    // Loading makes no application: the module's objects wait for the first export.
    if (firstInProcess) {
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
    module.DBSync(c());
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_TRUE(QCoreApplication::instance()->inherits("QApplication"));
    EXPECT_EQ(scalar("select count(*) from norva.norva_session where name like '*BDE*%'"), 0);
    module.open(0);
    module.LibExit();
    module.unload();
    EXPECT_FALSE(ModuleLibrary::inProcess());
}

DRE_INSTANTIATE_ENGINES(BareHostTest);

}  // namespace
}  // namespace moduletest

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

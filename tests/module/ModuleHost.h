#pragma once
// A host of the module as the ERP is one: it opens an ERP database on one engine and drives
// libdre.so through its three entry points only, found with dlsym. Nothing of the module's code
// is linked in; what the module shows is looked for among the application's windows.

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

#include "module/dre.h"
#include "tests/support/ErpTest.h"

class QWidget;

namespace moduletest {

// libdre.so, loaded while the object lives: LibExit (unless called already) and dlclose at the
// end. The ignored arguments of the exports carry junk, as a host's registers may.
class ModuleLibrary {
public:
    ModuleLibrary();
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void DBSync(pdb::Connection& connection);
    void open(std::uintptr_t modal);
    void LibExit();
    // dlclose; LibExit must have run.
    void unload();

    // Whether libdre.so is in the process, without loading it.
    static bool inProcess();

private:
    void* handle_ = nullptr;
    DreDBSyncFn dbSync_ = nullptr;
    DreOpenFn open_ = nullptr;
    DreLibExitFn libExit_ = nullptr;
    bool exited_ = false;
};

// A fresh ERP database with companies 1 and 2 that every user may see.
class ModuleHostTest : public testsupport::ErpTest {
protected:
    void SetUp() override;
    // Makes every statement on the companies fail from now on.
    void dropCompanyTable();
};

// Top-level windows with that object name, shown or not.
QList<QWidget*> windowsNamed(const QString& name);
QList<QWidget*> visibleWindowsNamed(const QString& name);

}  // namespace moduletest

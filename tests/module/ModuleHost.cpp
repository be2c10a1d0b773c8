/*
 * Loads libdre.so with dlopen, looks up its three exports by name and forwards each call with
 * filler values for the arguments the module ignores. It also seeds the companies before each
 * test, and the window helpers search the application's top-level widgets. The expected order is
 * construct, DBSync, open as often as needed, LibExit, then unload. The destructor finishes that
 * order from wherever a test stopped, so a test that fails midway still runs LibExit before
 * dlclose.
 */
#include "tests/module/ModuleHost.h"

#include <dlfcn.h>
#include <QApplication>
#include <QWidget>
#include <utility>

namespace moduletest {

namespace {

// A missing export is recorded as a non-fatal test failure and comes back as a null pointer, so
// construction goes on and finds the other exports.
template <class F>
F resolve(void* handle, const char* name) {
    auto* f = reinterpret_cast<F>(dlsym(handle, name));
    if (!f) ADD_FAILURE() << "libdre.so does not export " << name;
    return f;
}

void* const kJunk = reinterpret_cast<void*>(std::uintptr_t(0xDEADBEEF));

}  // namespace

ModuleLibrary::ModuleLibrary() {
    // RTLD_NOW resolves every symbol of the module at load, so an unresolved reference fails here
    // rather than inside a later export. RTLD_LOCAL keeps the module's symbols away from libraries
    // loaded later.
    handle_ = dlopen(DRE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        ADD_FAILURE() << dlerror();
        // Without a handle the function pointers stay null, and the destructor returns at once.
        return;
    }
    dbSync_ = resolve<decltype(dbSync_)>(handle_, "DBSync");
    open_ = resolve<decltype(open_)>(handle_, "Ex_F_RDemonstrativoResultadoExercicio");
    libExit_ = resolve<decltype(libExit_)>(handle_, "LibExit");
}

ModuleLibrary::~ModuleLibrary() {
    if (!handle_) return;
    // Keeps the order that unload requires: LibExit before dlclose.
    if (!exited_) LibExit();
    unload();
}

void ModuleLibrary::DBSync(pdb::Connection& connection) {
    dbSync_(kJunk, &connection, kJunk);
}

void ModuleLibrary::open(std::uintptr_t modal) {
    open_(kJunk, modal);
}

void ModuleLibrary::LibExit() {
    libExit_();
    exited_ = true;
}

void ModuleLibrary::unload() {
    // std::exchange nulls the handle before closing, so an explicit unload followed by the
    // destructor calls dlclose only once.
    if (handle_) dlclose(std::exchange(handle_, nullptr));
}

bool ModuleLibrary::inProcess() {
    // RTLD_NOLOAD yields a handle only when the library is already loaded. That handle adds a
    // reference, which the next line drops at once, so the check leaves the count as it was.
    void* h = dlopen(DRE_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

void ModuleHostTest::SetUp() {
    ErpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (int company : {1, 2}) {
        // Company number and name share one map, and both statements below bind :c from it.
        const pdb::ParamMap p{
            {"c", pdb::ParamValue::fromInteger(company)},
            {"n", pdb::ParamValue::fromText(QStringLiteral("Empresa %1").arg(company))}};
        c().execute("insert into norva_fis.empresa (codigo_empresa, razao_social) values (:c, :n)",
                    p);
        c().execute("insert into norva.usuario_empresa (usuario, codigo_empresa) values ('*', :c)",
                    p);
    }
}

void ModuleHostTest::dropCompanyTable() {
    // Other tables refer to it; PostgreSQL drops their references with it.
    c().executeNative(engine() == pdb::Engine::PostgreSQL
                          ? QStringLiteral("drop table norva_fis.empresa cascade")
                          : QStringLiteral("drop table norva_fis.empresa"),
                      {});
}

QList<QWidget*> windowsNamed(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) found.append(w);
    return found;
}

QList<QWidget*> visibleWindowsNamed(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* w : windowsNamed(name))
        if (w->isVisible()) found.append(w);
    return found;
}

}  // namespace moduletest

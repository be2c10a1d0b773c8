#include "module/ModuleLifecycle.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

#include "errors/U_Erro.h"
#include "host/U_Datamodule_Library.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateFormat.h"
#include "platform/ui/RegionalSettings.h"
#include "report/OpenReportWindow.h"

namespace lifecycle {
namespace {

template <class T>
void create(T*& reference) {
    if (!reference) reference = new T();
}

// The reference goes first, so that nothing reaches an object while it is being freed.
template <class T>
void release(T*& reference) {
    delete std::exchange(reference, nullptr);
}

void createModuleObjects() {
    create(F_PesquisaGlobal);
    create(F_PesquisaGlobal2);
    create(F_PesquisaGlobal5);
    create(F_PesquisaGlobal5Report);
    create(F_Erro);
    if (!DataModule_Library) new TDataModule_Library();  // it sets its own reference
}

// The error window's Translate while the error window exists; the default handling otherwise.
void translateError(QObject* sender, std::exception_ptr error) {
    if (F_Erro)
        F_Erro->Translate(sender, error);
    else
        pui::Application::showException(error);
}

}  // namespace

void setUpAtLoad() noexcept {
    pui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    pui::useBrazilianSeparatorsWithoutRegionalSettings();
    if (!QCoreApplication::instance()) return;
    try {
        createModuleObjects();
    } catch (...) {
        // Nothing may be shown while the library is being loaded; the first operation that
        // needs the objects makes them again and its error reaches the user then.
    }
}

void ensureModuleObjects() {
    pui::Application::ensureQtApplication();
    createModuleObjects();
}

void DBSync(pdb::Connection* handle) {
    ensureModuleObjects();
    pui::Application::instance().setExceptionHandler(translateError);
    DataModule_Library->AdoptHostConnection(handle);
}

void Ex_F_RDemonstrativoResultadoExercicio(bool modal) {
    ensureModuleObjects();
    auto* window = new TF_RDemonstrativoResultadoExercicio();
    pui::Application::instance().adoptWindow(window);  // freed by a modal opening or LibExit
    F_RDemonstrativoResultadoExercicio = window;
    window->OpenReportWindow(modal);
}

void LibExit() {
    auto& app = pui::Application::instance();
    // A window left open would run the module's code at its next event, after the host has
    // unloaded that code.
    app.releaseWindows();
    app.setExceptionHandler({});  // the error window goes below
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
    // Objects the module handed to deleteLater are freed now, while their code is still here.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace lifecycle

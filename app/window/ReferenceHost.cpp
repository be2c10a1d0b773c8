// dre window [--db DB] [--language 1|2|3] [--modeless]: opens the income statement window
// through libdre.so, beside dre. Only the data layer is shared with the module: the connection
// opened here is the handle that DBSync takes over.

#include "app/window/ReferenceHost.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "app/CommandLine.h"
#include "app/HostSession.h"
#include "app/LibraryBesideDre.h"
#include "host/ModuleSettings.h"
#include "module/dre.h"
#include "platform/db/Connection.h"

namespace {

// The company the host's session works for, as the ERP selects it before calling the module.
double defaultCompany() {
    bool ok = false;
    const double company = host::ModuleSettings::load().defaultCompany.trimmed().toDouble(&ok);
    return ok ? company : 1;
}

bool anyWindowVisible() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

}  // namespace

int runReferenceHost(const QStringList& args) {
    const CommandLine cl(args, {QStringLiteral("db"), QStringLiteral("language")},
                         {QStringLiteral("modeless")});
    if (!cl.positional().isEmpty())
        throw UsageError("uso: dre window [--db DB] [--language 1|2|3] [--modeless]");
    const int language = languageOption(cl);

    auto connection = pdb::Connection::open(databaseTarget(cl));
    prepareHostSession(*connection, defaultCompany(), language);

    LibraryBesideDre module("window", "libdre.so");
    if (!module.loaded()) return 1;
    const auto dbSync = module.entry<DreDBSyncFn>("DBSync");
    const auto open = module.entry<DreOpenFn>("Ex_F_RDemonstrativoResultadoExercicio");
    const auto libExit = module.entry<DreLibExitFn>("LibExit");
    if (!dbSync || !open || !libExit) {
        module.sayMissing("as três entradas do módulo");
        module.close();
        return 1;
    }

    const bool modeless = cl.has(QStringLiteral("modeless"));
    dbSync(nullptr, connection.get(), nullptr);
    open(nullptr, modeless ? 0 : 1);
    if (modeless && anyWindowVisible()) {
        // The module's window lives on after the call; the host's loop serves it until it closes.
        // Closing a dialog window does not count as closing the application's last window, so
        // the loop looks for a visible window instead.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
            if (!anyWindowVisible()) loop.quit();
        });
        poll.start(200);
        loop.exec();
    }
    libExit();
    module.close();
    return 0;
}

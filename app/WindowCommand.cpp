// dre window [--db DB] [--language 1|2|3] [--modeless]: opens the income statement window
// through libdre.so, beside this executable. Only the data layer is shared with the module: the
// connection opened here is the handle that DBSync takes over.

#include "app/WindowCommand.h"

#include <dlfcn.h>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "app/CommandLine.h"
#include "app/HostSession.h"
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

bool windowDisplayAvailable() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    QTextStream(stderr) << "dre window: não há tela (DISPLAY e WAYLAND_DISPLAY vazios); a janela "
                           "precisa de uma sessão gráfica.\n";
    return false;
}

int runWindow(const QStringList& args) {
    const CommandLine cl(args, {QStringLiteral("db"), QStringLiteral("language")},
                         {QStringLiteral("modeless")});
    if (!cl.positional().isEmpty())
        throw UsageError("uso: dre window [--db DB] [--language 1|2|3] [--modeless]");
    const int language = languageOption(cl);

    auto connection = pdb::Connection::open(databaseTarget(cl));
    prepareHostSession(*connection, defaultCompany(), language);

    const QByteArray path = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("libdre.so"))
                                .toLocal8Bit();
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        QTextStream(stderr) << "dre window: " << dlerror() << '\n';
        return 1;
    }
    auto* dbSync = reinterpret_cast<DreDBSyncFn>(dlsym(library, "DBSync"));
    auto* open =
        reinterpret_cast<DreOpenFn>(dlsym(library, "Ex_F_RDemonstrativoResultadoExercicio"));
    auto* libExit = reinterpret_cast<DreLibExitFn>(dlsym(library, "LibExit"));
    if (!dbSync || !open || !libExit) {
        QTextStream(stderr) << "dre window: " << path << " não tem as três entradas do módulo\n";
        dlclose(library);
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
    dlclose(library);
    return 0;
}

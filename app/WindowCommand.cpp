// dre window: the reference host lives in libdre_window.so beside dre, loaded for this command
// alone (app/window/ReferenceHost.h), so that dre itself links no widget.

#include "app/WindowCommand.h"

#include <QTextStream>

#include "app/LibraryBesideDre.h"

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
    return runBesideDre("window", "libdre_window.so", "dreWindow", args);
}

// libdre_window.so's entry point: dre window loads the library for that command alone, so that
// dre itself links no widget. What goes wrong is told here, as dre tells it for its other
// commands: the library's exceptions are its own.

#include <QStringList>

#include "app/CommandLine.h"
#include "app/window/ReferenceHost.h"

extern "C" __attribute__((visibility("default"))) int dreWindow(const QStringList* args) {
    return exitCodeOf([&] { return runReferenceHost(*args); });
}

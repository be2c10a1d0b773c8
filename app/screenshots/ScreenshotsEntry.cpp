// libdre_screenshots.so's one entry point: dre screenshots loads the library for that command
// alone, so that dre itself holds no window of the module. What goes wrong is told here, as dre
// tells it for its other commands: the library's exceptions are its own.

#include <QStringList>

#include "app/CommandLine.h"
#include "app/screenshots/ScreenshotsCommand.h"

extern "C" __attribute__((visibility("default"))) int dreScreenshots(const QStringList* args) {
    return exitCodeOf([&] { return writeScreenshots(*args); });
}

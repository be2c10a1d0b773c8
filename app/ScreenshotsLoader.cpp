// dre screenshots: the windows are drawn by libdre_screenshots.so beside dre, loaded for this
// command alone, so that the batch commands carry no window code.

#include "app/Commands.h"
#include "app/LibraryBesideDre.h"

int runScreenshots(const QStringList& args) {
    return runBesideDre("screenshots", "libdre_screenshots.so", "dreScreenshots", args);
}

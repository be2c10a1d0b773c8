// dre screenshots: the windows are drawn by libdre_screenshots.so beside dre, loaded for this
// command alone, so that the batch commands carry no window code.

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "app/Commands.h"

int runScreenshots(const QStringList& args) {
    const QByteArray path = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("libdre_screenshots.so"))
                                .toLocal8Bit();
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        QTextStream(stderr) << "dre screenshots: " << dlerror() << '\n';
        return 1;
    }
    using Entry = int (*)(const QStringList*);
    const auto entry = reinterpret_cast<Entry>(dlsym(library, "dreScreenshots"));
    if (!entry) {
        QTextStream(stderr) << "dre screenshots: " << path << " não tem a entrada dreScreenshots\n";
        dlclose(library);
        return 1;
    }
    // The library stays loaded until the process ends: Qt may still hold its objects.
    return entry(&args);
}

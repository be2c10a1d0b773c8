/*
 * Loads a shared library from dre's own folder with dlopen, finds entry points with dlsym, and
 * reports failures on stderr under the command's name. The class has no destructor, so a loaded
 * library stays until close() or process exit, which holds for the local one in runBesideDre too.
 */
#include "app/LibraryBesideDre.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString dreFolder() {
    // Before the application object exists (the widgets' library makes it), the folder of the
    // executable that the system ran.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // /proc/self/exe links to the running executable; resolving it gives the real binary's folder
    // even when dre was started through a symlink.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

}  // namespace

LibraryBesideDre::LibraryBesideDre(const char* command, const char* fileName)
    : command_(command),
      path_(QDir(dreFolder()).filePath(QString::fromLocal8Bit(fileName)).toLocal8Bit()) {
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here and not at the
    // first call; RTLD_LOCAL keeps the library's symbols out of later libraries' lookups.
    handle_ = dlopen(path_.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) QTextStream(stderr) << "dre " << command_ << ": " << dlerror() << '\n';
}

void LibraryBesideDre::sayMissing(const char* what) const {
    QTextStream(stderr) << "dre " << command_ << ": " << path_ << QString::fromUtf8(" não tem ")
                        << QString::fromUtf8(what) << '\n';
}

void* LibraryBesideDre::symbol(const char* name) const {
    // A failed load yields null, so entry<> returns null and callers report the entry as missing.
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void LibraryBesideDre::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

int runBesideDre(const char* command, const char* fileName, const char* entryName,
                 const QStringList& args) {
    LibraryBesideDre library(command, fileName);
    if (!library.loaded()) return 1;
    using Entry = int (*)(const QStringList*);
    const auto entry = library.entry<Entry>(entryName);
    if (!entry) {
        library.sayMissing(QByteArray("a entrada ").append(entryName).constData());
        return 1;
    }
    return entry(&args);
}

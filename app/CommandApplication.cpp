/*
 * Picks and builds the Qt application object for the command in argv[1]. A command that
 * windowsLibraryOf names gets the object made by its library's dreApplication entry. A figures or
 * report run that asks for --pdf, --png or --print gets a QGuiApplication, and anything else gets
 * a QCoreApplication. The library object is a function-local static, so it stays loaded until the
 * process ends and the application it made can keep using its code.
 */
#include "app/CommandApplication.h"

#include <QGuiApplication>
#include <cstring>

#include "app/LibraryBesideDre.h"

namespace {

// Reads argv[1] without checking it; commandApplication calls this only when argc > 1.
bool rendersPages(int argc, char** argv) {
    const char* command = argv[1];
    if (std::strcmp(command, "figures") != 0 && std::strcmp(command, "report") != 0) return false;
    for (int i = 2; i < argc; ++i)
        for (const char* option : {"--pdf", "--png", "--print"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

const char* windowsLibraryOf(const char* command) {
    if (std::strcmp(command, "window") == 0) return "libdre_window.so";
    if (std::strcmp(command, "screenshots") == 0) return "libdre_screenshots.so";
    return nullptr;
}

std::unique_ptr<QCoreApplication> commandApplication(int& argc, char** argv) {
    if (argc > 1) {
        if (const char* library = windowsLibraryOf(argv[1])) {
            static LibraryBesideDre windows(argv[1], library);  // loaded for the whole run
            if (!windows.loaded()) return nullptr;
            using Make = QCoreApplication* (*)(int*, char**);
            const auto make = windows.entry<Make>("dreApplication");
            if (!make) {
                windows.sayMissing("a entrada dreApplication");
                return nullptr;
            }
            return std::unique_ptr<QCoreApplication>(make(&argc, argv));
        }
        if (rendersPages(argc, argv)) return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The application object of a command that shows or draws windows, made by the library that
// draws them (libdre_window.so, libdre_screenshots.so): dre itself links no widget.

#include <QApplication>

extern "C" __attribute__((visibility("default"))) QCoreApplication* dreApplication(int* argc,
                                                                                   char** argv) {
    return new QApplication(*argc, argv);
}

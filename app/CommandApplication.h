#pragma once
// The application object a dre command needs, and no more: the widgets' application for the
// commands that show or draw windows (made by the library that draws them), the GUI application
// for those that render pages (fonts and painting), the core application for the others.

#include <QCoreApplication>
#include <memory>

// Null when the command's library cannot be loaded (said on stderr).
std::unique_ptr<QCoreApplication> commandApplication(int& argc, char** argv);

// The library beside dre that draws the windows of a command, or null for a command without.
const char* windowsLibraryOf(const char* command);

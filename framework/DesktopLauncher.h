#pragma once
// The one seam through which the module hands a file to a desktop program: the desktop's default
// application for a file, or a program found on PATH. Tests replace the launcher with a recorder,
// so that no test starts a program.

#include <QString>
#include <QStringList>
#include <functional>

struct DesktopLaunch {
    enum class Kind { DefaultApplication, Program };
    Kind kind;
    QString target;  // the file for DefaultApplication, the program's name for Program
    QStringList arguments;
};

// Returns whether the program was started.
using DesktopLauncher = std::function<bool(const DesktopLaunch&)>;

bool launchOnDesktop(const DesktopLaunch& launch);

// Replaces the launcher; returns the one in place. An empty launcher restores the real one.
DesktopLauncher setDesktopLauncher(DesktopLauncher launcher);

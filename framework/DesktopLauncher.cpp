#include "framework/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool launchForReal(const DesktopLaunch& launch) {
    if (launch.kind == DesktopLaunch::Kind::DefaultApplication)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(launch.target));
    const QString program = QStandardPaths::findExecutable(launch.target);
    return !program.isEmpty() && QProcess::startDetached(program, launch.arguments);
}

DesktopLauncher& installed() {
    static DesktopLauncher launcher;
    return launcher;
}

}  // namespace

bool launchOnDesktop(const DesktopLaunch& launch) {
    return installed() ? installed()(launch) : launchForReal(launch);
}

DesktopLauncher setDesktopLauncher(DesktopLauncher launcher) {
    return std::exchange(installed(), std::move(launcher));
}

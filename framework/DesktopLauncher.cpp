#include "framework/DesktopLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int kOpenerAnswerMs = 5000;

// The desktop's opener hands the file to the program registered for its type and exits
// non-zero when no program takes it; it may also stay until that program ends. Its answer is
// awaited a few seconds: a non-zero exit is a failure, an opener still running opened the file.
bool openWithDesktop(const QString& file) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    auto* process = new QProcess(QCoreApplication::instance());
    process->start(opener, {file});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(kOpenerAnswerMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

bool launchForReal(const DesktopLaunch& launch) {
    if (launch.kind == DesktopLaunch::Kind::DefaultApplication)
        return openWithDesktop(launch.target);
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

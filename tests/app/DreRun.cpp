#include "tests/app/DreRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QProcess> start(const QStringList& args, const QString& stdoutFile = {}) {
    auto p = std::make_unique<QProcess>();
    if (!stdoutFile.isEmpty()) p->setStandardOutputFile(stdoutFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(DRE_BINARY), args);
    return p;
}

DreRun finish(QProcess& p) {
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

DreRun dre(const QStringList& args, const QString& stdoutFile) {
    return finish(*start(args, stdoutFile));
}

QList<DreRun> dreAtOnce(const QList<QStringList>& runs) {
    std::vector<std::unique_ptr<QProcess>> started;
    for (const QStringList& args : runs) started.push_back(start(args));
    QList<DreRun> results;
    for (auto& p : started) results << finish(*p);
    return results;
}

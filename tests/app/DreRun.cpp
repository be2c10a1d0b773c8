#include "tests/app/DreRun.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <vector>

namespace {

QProcessEnvironment brazilianEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    return env;
}

std::unique_ptr<QProcess> start(const QStringList& args, const QProcessEnvironment& env,
                                const QString& stdoutFile = {}) {
    auto p = std::make_unique<QProcess>();
    if (!stdoutFile.isEmpty()) p->setStandardOutputFile(stdoutFile);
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
    return finish(*start(args, brazilianEnvironment(), stdoutFile));
}

DreRun dreUnderLocale(const QStringList& args, const QString& locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.insert(QStringLiteral("LANG"), locale);
    return finish(*start(args, env));
}

QList<DreRun> dreAtOnce(const QList<QStringList>& runs) {
    std::vector<std::unique_ptr<QProcess>> started;
    for (const QStringList& args : runs) started.push_back(start(args, brazilianEnvironment()));
    QList<DreRun> results;
    for (auto& p : started) results << finish(*p);
    return results;
}

QJsonObject jsonOf(const DreRun& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return doc.object();
}

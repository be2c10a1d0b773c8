// What the shipped binaries link: dre and libdre.so carry no test library, and dre carries no
// window of the module (libdre.so and libdre_screenshots.so draw them) nor Qt's widgets and print
// support (the libraries beside dre that show windows and print bring them).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstring>

#include "tests/app/DreRun.h"

namespace {

QString sharedLibraries(const QString& binary) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {binary});
    EXPECT_TRUE(ldd.waitForFinished());
    EXPECT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

TEST(ShippedBinaries, LinkNoTestLibrary) {
    for (const char* binary : {DRE_BINARY, DRE_MODULE}) {
        SCOPED_TRACE(binary);
        const QString libraries = sharedLibraries(QString::fromLocal8Bit(binary));
        EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Core"))) << "not what ldd read";
        EXPECT_FALSE(libraries.contains(QStringLiteral("libQt6Test"))) << libraries.toStdString();
    }
}

// The module's window classes are the T-prefixed classes of its windows and dialogs.
TEST(ShippedBinaries, DreHoldsNoWindowOfTheModule) {
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-C"), QStringLiteral("--defined-only"), QStringLiteral(DRE_BINARY)});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0);
    const QString symbols = QString::fromLocal8Bit(nm.readAllStandardOutput());
    EXPECT_TRUE(symbols.contains(QStringLiteral("runReportBatch"))) << "not what nm read";
    for (const char* window : {"TF_RDemonstrativoResultadoExercicio::", "TF_Preview::", "TF_Erro::",
                               "TF_PesquisaGlobal5::", "TF_Print_Form5::"})
        EXPECT_FALSE(symbols.contains(QLatin1String(window))) << window;
}

// The batch commands start without the widgets' stack; the window, the screenshots and the
// printer load it with the library beside dre that needs it.
TEST(ShippedBinaries, DreNeedsNeitherWidgetsNorPrintSupport) {
    const QString dre = sharedLibraries(QStringLiteral(DRE_BINARY));
    EXPECT_TRUE(dre.contains(QStringLiteral("libQt6Core"))) << "not what ldd read";
    EXPECT_FALSE(dre.contains(QStringLiteral("libQt6Widgets"))) << dre.toStdString();
    EXPECT_FALSE(dre.contains(QStringLiteral("libQt6PrintSupport"))) << dre.toStdString();
    const QDir besideDre = QFileInfo(QStringLiteral(DRE_BINARY)).dir();
    for (const char* library : {"libdre_window.so", "libdre_screenshots.so", "libdre_print.so"}) {
        SCOPED_TRACE(library);
        const QString path = besideDre.filePath(QLatin1String(library));
        ASSERT_TRUE(QFile::exists(path));
        const QString needs = sharedLibraries(path);
        const bool prints = std::strcmp(library, "libdre_print.so") == 0;
        EXPECT_TRUE(needs.contains(QLatin1String(prints ? "libQt6PrintSupport" : "libQt6Widgets")))
            << needs.toStdString();
    }
}

// The window command runs in its library: what goes wrong there is told as by every command.
TEST(ShippedBinaries, WindowCommandTellsItsErrorsFromItsLibrary) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a screen for the window, as a user has one
    const DreRun r = dre({"window", "--bogus"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_EQ(r.err, QString::fromUtf8("opção desconhecida: --bogus\n"));
}

// A dre installed without the library of a command names the library it looked for.
TEST(ShippedBinaries, CommandWithoutItsLibrarySaysWhichIsMissing) {
    QTemporaryDir alone;
    const QString copy = alone.filePath(QStringLiteral("dre"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DRE_BINARY), copy));
    for (const char* command : {"window", "screenshots"}) {
        SCOPED_TRACE(command);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(copy, {QLatin1String(command), alone.filePath(QStringLiteral("pictures"))});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(err.startsWith(
            QStringLiteral("dre %1: %2/libdre_%1.so").arg(QLatin1String(command), alone.path())))
            << err.toStdString();
    }
}

}  // namespace

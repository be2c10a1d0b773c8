// What the shipped binaries link: dre and libdre.so carry no test library, and dre carries no
// window of the module (libdre.so and libdre_screenshots.so draw them).

#include <gtest/gtest.h>

#include <QProcess>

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
        EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets"))) << "not what ldd read";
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

}  // namespace

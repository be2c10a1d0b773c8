// What the shipped binaries link: dre and libdre.so carry no test library.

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

}  // namespace

// Report tests run with a GUI application on Qt's offscreen platform and Brazilian separators.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>

#include "platform/reports/Printer.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    rpt::installPrinter();  // as a program that prints does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

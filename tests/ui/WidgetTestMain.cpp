// Entry point of the window tests: Qt's offscreen platform, the Brazilian regional settings
// (decimal comma, thousands dot), one application for all tests.

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    testing::InitGoogleTest(&argc, argv);
    pui::Application::ensureQtApplication();
    return RUN_ALL_TESTS();
}

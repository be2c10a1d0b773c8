/*
 * Checks that writeFrameworkScreenshots creates the target directory it is given and writes one
 * PNG per framework window, each at that window's expected pixel size.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "app/screenshots/FrameworkScreenshots.h"

namespace {

TEST(Screenshots, WritesAPictureOfEveryFrameworkWindowAtItsSize) {
    QTemporaryDir dir;
    const QString target = dir.filePath("shots");  // created on demand
    writeFrameworkScreenshots(target);
    const std::pair<const char*, QSize> expected[] = {{"F_Global_Form5", {398, 210}},
                                                      {"F_Single_Form5", {398, 210}},
                                                      {"F_Consult_Form5", {398, 210}},
                                                      {"F_Print_Form5", {481, 199}},
                                                      {"F_RelatorioExportar", {489, 168}}};
    for (const auto& [name, size] : expected) {
        // A missing or unreadable file gives a null image, whose size cannot match, so the loop
        // reports the window by name.
        const QImage image(QDir(target).filePath(QString(name) + ".png"));
        EXPECT_EQ(image.size(), size) << name;
    }
}

}  // namespace

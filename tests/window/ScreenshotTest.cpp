/*
 * Checks that the screenshot helpers write the report window's picture at the window's size and a
 * picture of the preview showing January 2024.
 */
#include <QImage>
#include <QTemporaryDir>

#include "app/screenshots/ReportScreenshots.h"
#include "framework/U_Preview.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class WindowScreenshot : public WindowTest {};

TEST_P(WindowScreenshot, WritesThePictureOfTheWindow) {
    QTemporaryDir dir;
    writeReportWindowScreenshot(dir.path());
    const QImage image(dir.filePath(QStringLiteral("F_RDemonstrativoResultadoExercicio.png")));
    // Matching the window's size shows that the picture captures the whole window.
    EXPECT_EQ(image.size(), w().size());
}

TEST_P(WindowScreenshot, WritesThePreviewShowingTheReport) {
    someMovement();
    QTemporaryDir dir;
    writeReportPreviewScreenshot(dir.path(), QDate(2024, 1, 1), QDate(2024, 1, 31));
    const QImage image(dir.filePath(QStringLiteral("F_Preview_Demonstrativo.png")));
    EXPECT_FALSE(image.isNull());
    // The preview helper closes the preview and releases it, so the global preview pointer is null
    // again.
    EXPECT_EQ(F_Preview, nullptr);  // closed and released
}

DRE_INSTANTIATE_ENGINES(WindowScreenshot);

}  // namespace
}  // namespace windowtest

#include <QImage>
#include <QTemporaryDir>

#include "report/Screenshots.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class WindowScreenshot : public WindowTest {};

TEST_P(WindowScreenshot, WritesThePictureOfTheWindow) {
    QTemporaryDir dir;
    writeReportWindowScreenshot(dir.path());
    const QImage image(dir.filePath(QStringLiteral("F_RDemonstrativoResultadoExercicio.png")));
    EXPECT_EQ(image.size(), w().size());
}

DRE_INSTANTIATE_ENGINES(WindowScreenshot);

}  // namespace
}  // namespace windowtest

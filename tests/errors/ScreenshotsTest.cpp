/*
 * Runs writeErrorScreenshots into a temporary directory, starting from one pending inconsistency.
 * It checks that a PNG was written for each of the three windows, and that two of them have fixed
 * pixel sizes. The test also checks that the inconsistency tables are unchanged afterwards.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "app/screenshots/ErrorScreenshots.h"
#include "tests/errors/ErrorsFixture.h"

namespace {

class ErrorScreenshotsTest : public ErrorsTest {};

TEST_P(ErrorScreenshotsTest, WritesEachWindowAndLeavesTheDatabaseAsItWas) {
    addInconsistency("pendente", 1, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), 1501,
                     "Nota Fiscal de Entrada", "NF 4512",
                     "Conta contábil de estoque não informada.");
    QTemporaryDir dir;
    writeErrorScreenshots(dir.path(), {});
    const struct {
        const char* name;
        // An empty size skips the size check; F_Preview is checked only for a readable image.
        QSize size;  // empty: any
    } windows[] = {{"F_Erro", {479, 208}},
                   {"F_ProcessarContabilizacaoInconsistencia", {885, 560}},
                   {"F_Preview", {}}};
    for (const auto& w : windows) {
        const QImage image(dir.filePath(QString::fromUtf8(w.name) + QStringLiteral(".png")));
        EXPECT_FALSE(image.isNull()) << w.name;
        if (!w.size.isEmpty()) {
            EXPECT_EQ(image.size(), w.size) << w.name;
        }
    }
    // Producing the listing screenshot must not consume the pending row or leave rows in
    // "contabilizacao".
    EXPECT_EQ(count("pendente"), 1);
    EXPECT_EQ(count("contabilizacao"), 0);
}

DRE_INSTANTIATE_ENGINES(ErrorScreenshotsTest);

}  // namespace

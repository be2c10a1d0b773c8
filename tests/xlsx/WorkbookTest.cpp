/*
 * Tests for xlsx::Workbook that check cell kinds, formats and sheet setup, refusals with the
 * library's reason, failed saves, bad targets, links and pipes. Each test works in a fresh
 * temporary folder from the fixture. Results are read back with readXlsx, and files() lists the
 * folder to show that no temporary file was left behind. Stderr is captured in one test to show
 * that the library prints nothing of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"
#include "tests/support/DiskFull.h"
#include "tests/support/XlsxReader.h"

namespace {

using testsupport::readXlsx;
using xlsx::Workbook;
using xlsx::XlsxError;

// An unopenable file gives an empty string, so a missing file never equals "anterior".
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A failed ASSERT here returns only from this helper, not from the calling test.
void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets its own QTemporaryDir, which is removed with its contents when the test ends.
struct WorkbookTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
    // Files in the folder besides the ones named: a temporary file left behind shows here.
    QStringList files() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(WorkbookTest, CellsKeepTheirKindsFormatsAndTheSheetItsSetUp) {
    const QString file = path("dados.planilha");  // any extension: still a workbook
    {
        Workbook book(file);
        xlsx::Sheet& sheet = book.addSheet(QStringLiteral("Relatório"));
        sheet.writeText(0, 0, QStringLiteral("Descrição"), xlsx::CellStyle::boldText());
        sheet.writeNumber(1, 0, 1234.5, xlsx::CellStyle::withFormat("#,##0.00"));
        sheet.writeNumber(1, 1, 42);
        sheet.writeDateTime(1, 2, QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        sheet.writeDateTime(1, 3, QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
        sheet.writeDateTime(1, 4, QDateTime());
        sheet.writeText(1, 5, QStringLiteral("ação"));
        // The cached result 1276.5 is 1234.5 plus 42, the sum of cells A2 and B2 written just
        // above.
        sheet.writeFormula(2, 0, QStringLiteral("=SUM(A2:B2)"), 1276.5);
        sheet.setColumnWidth(0, 20.5);
        sheet.freezeRows(1);
        sheet.setLandscapeLetterOnePageWide();
        EXPECT_EQ(sheet.columnWidth(0), 20.5);
        EXPECT_EQ(sheet.columnWidth(7), xlsx::Sheet::kDefaultColumnWidth);
        book.addSheet(QStringLiteral("Outra"));
        book.save();
    }
    // The Workbook is destroyed before this, so the saved file is complete when it is read.
    const auto book = readXlsx(file);
    ASSERT_EQ(book.sheetNames(), (QStringList{"Relatório", "Outra"}));
    const auto& s = book.sheets[0];
    ASSERT_NE(s.cell(0, 0), nullptr);
    EXPECT_EQ(s.cell(0, 0)->value.toString(), "Descrição");
    EXPECT_TRUE(s.cell(0, 0)->bold);
    EXPECT_EQ(s.cell(1, 0)->type, "number");
    EXPECT_EQ(s.cell(1, 0)->value.toDouble(), 1234.5);
    EXPECT_EQ(s.cell(1, 0)->format, "#,##0.00");
    EXPECT_EQ(s.cell(1, 1)->value.toDouble(), 42);
    EXPECT_EQ(s.cell(1, 2)->type, "date");
    EXPECT_EQ(s.cell(1, 2)->value.toString(), "2024-02-29T00:00:00");
    EXPECT_EQ(s.cell(1, 2)->format, "dd/mm/yyyy");
    EXPECT_EQ(s.cell(1, 3)->value.toString(), "2024-02-29T13:45:10");
    EXPECT_EQ(s.cell(1, 3)->format, "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(s.cell(1, 4)->type, "date") << "an invalid date is the day count 0, as a date";
    EXPECT_EQ(s.cell(1, 5)->value.toString(), "ação");
    EXPECT_EQ(s.cell(2, 0)->type, "formula");
    EXPECT_EQ(s.cell(2, 0)->value.toString(), "=SUM(A2:B2)");
    EXPECT_EQ(s.cell(2, 0)->cached.toDouble(), 1276.5);
    EXPECT_NEAR(s.width(0), 20.5, 1);  // the file stores the width with the font's padding
    EXPECT_EQ(s.freeze, "A2");
    EXPECT_EQ(s.orientation, "landscape");
    EXPECT_EQ(s.paper, 1);
    EXPECT_TRUE(s.fitToPage);
    EXPECT_EQ(s.fitWidth, 1);
    EXPECT_EQ(s.fitHeight, 0);
    // Only the target is in the folder, so saving left no temporary file.
    EXPECT_EQ(files(), QStringList{"dados.planilha"});
}

TEST_F(WorkbookTest, ConstantMemoryRefusesAnEarlierRowWithTheLibrarysReason) {
    Workbook book(path("a.xlsx"));
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("S"));
    sheet.writeNumber(5, 1, 1);
    sheet.writeNumber(5, 0, 2);  // the same row in any order
    try {
        sheet.writeNumber(4, 0, 3);
        FAIL() << "an earlier row was accepted";
    } catch (const XlsxError& e) {
        // Row 4, column 0 counts from zero, so the message shows it as "linha 5, coluna 1".
        EXPECT_TRUE(e.message().contains("linha 5, coluna 1")) << e.message().toStdString();
    }
    EXPECT_THROW(sheet.writeNumber(5, 20000, 1), XlsxError);  // beyond the last column
}

TEST_F(WorkbookTest, RefusedSheetNamesGiveTheLibrarysReason) {
    Workbook book(path("a.xlsx"));
    book.addSheet(QStringLiteral("Dados"));
    // The three names are refused for a slash, a duplicate of "Dados" and their length.
    for (const char* name : {"a/b", "Dados", "um nome de planilha longo demais para caber"}) {
        SCOPED_TRACE(name);
        try {
            book.addSheet(QString::fromUtf8(name));
            FAIL() << "accepted";
        } catch (const XlsxError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Nome de planilha inválido \"%1\": ").arg(QString::fromUtf8(name))));
            EXPECT_GT(e.message().size(), 40);  // the library's reason follows
        }
    }
    // Refused names add no sheet.
    EXPECT_EQ(book.sheetCount(), 1);
}

TEST_F(WorkbookTest, AFailedSaveLeavesThePreviousFileAndNoTemporaryOne) {
    const QString file = path("rel.xlsx");
    writeText(file, "anterior");
    Workbook book(file);
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("S"));
    // 2000 rows give the save real data to write when the disk is full.
    for (int row = 0; row < 2000; ++row)
        sheet.writeText(row, 0, QStringLiteral("linha %1").arg(row));
    // What the library would print goes to a file the test reads.
    QTemporaryFile stderrCopy;
    ASSERT_TRUE(stderrCopy.open());
    std::fflush(stderr);
    // Stderr goes to the temporary file until it is restored below; flushing before each swap
    // keeps buffered output on the right descriptor.
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(stderrCopy.handle(), STDERR_FILENO);
    try {
        // The save must throw while this object is alive; leaving the try block destroys it.
        testsupport::DiskFull full;
        book.save();
        ADD_FAILURE() << "the save succeeded on a full disk";
    } catch (const XlsxError& e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível gravar o arquivo " + file + ": "))
            << e.message().toStdString();
    }
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    // The library printed nothing to stderr.
    EXPECT_EQ(stderrCopy.readAll(), QByteArray());
    // The previous content survives the failed save.
    EXPECT_EQ(readAll(file), "anterior");
    EXPECT_EQ(files(), QStringList{"rel.xlsx"});
}

// The target is checked before any cell is written; the reason is in the module's words and
// the library prints nothing of its own.
TEST_F(WorkbookTest, ATargetThatCannotTakeAFileFailsAtOnceWithTheReason) {
    writeText(path("arquivo"), "x");
    QDir().mkpath(path("pasta.xlsx"));
    // The cases are a missing parent folder, a target that is a folder, and a parent that is a
    // plain file.
    const struct {
        QString target, reason;
    } cases[] = {
        {path("falta/rel.xlsx"), "a pasta " + path("falta") + " não existe"},
        {path("pasta.xlsx"), path("pasta.xlsx") + " é uma pasta"},
        {path("arquivo/rel.xlsx"), path("arquivo") + " não é uma pasta"},
    };
    for (const auto& c : cases) {
        try {
            Workbook book(c.target);
            FAIL() << "accepted " << c.target.toStdString();
        } catch (const XlsxError& e) {
            EXPECT_EQ(e.message(),
                      "Não foi possível gravar o arquivo " + c.target + ": " + c.reason);
        }
    }
    // Refused constructions created nothing in the folder.
    EXPECT_EQ(files(), QStringList{"arquivo"});
}

TEST_F(WorkbookTest, ALinkStaysALinkAndAPipeReceivesTheBytes) {
    writeText(path("real.xlsx"), "anterior");
    // link.xlsx is a symbolic link to real.xlsx.
    ASSERT_TRUE(QFile::link(path("real.xlsx"), path("link.xlsx")));
    {
        Workbook book(path("link.xlsx"));
        book.addSheet(QStringLiteral("S")).writeNumber(0, 0, 1);
        book.save();
    }
    // The save writes through the link and keeps it a link, so the sheet appears in real.xlsx.
    EXPECT_TRUE(QFileInfo(path("link.xlsx")).isSymLink());
    EXPECT_EQ(readXlsx(path("real.xlsx")).sheetNames(), QStringList{"S"});

    const QString fifo = path("pipe");
    // mkfifo returns 0 on success; the pipe is readable and writable only by its owner.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;  // reads the pipe into a file while the workbook is saved
    reader.setStandardOutputFile(path("from-pipe.xlsx"));
    // cat has the pipe open for reading before the save opens it for writing, and copies the bytes
    // into from-pipe.xlsx.
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    {
        Workbook book(fifo);
        book.addSheet(QStringLiteral("P")).writeNumber(0, 0, 2);
        book.save();
    }
    // cat ends when the workbook closes its end of the pipe.
    ASSERT_TRUE(reader.waitForFinished());
    EXPECT_FALSE(QFileInfo(fifo).isFile()) << "the pipe was replaced by a file";
    EXPECT_EQ(readXlsx(path("from-pipe.xlsx")).sheetNames(), QStringList{"P"});
}

TEST_F(WorkbookTest, AnUnsavedWorkbookLeavesNoFile) {
    {
        // The book is destroyed without save(), so no file appears.
        Workbook book(path("rel.xlsx"));
        book.addSheet(QStringLiteral("S")).writeNumber(0, 0, 1);
    }
    EXPECT_TRUE(files().isEmpty());
}

}  // namespace

/*
 * Tests the export services of TF_Print_Form5 against the fixture's table, open query, one-band
 * report and recorders. exportar_excel2 writes a workbook typed by field and asks whether to view
 * it. exportar_excel writes one with converted texts and widened columns. exportar_pdf prints the
 * report to a file, and Preview shows it modally. Message answers are queued on the recorder
 * before a call, and the desktop recorder's queued answers decide which way of viewing succeeds.
 * Workbooks are read back with readXlsx and checked cell by cell. The last test runs the desktop
 * opener itself against a script put first on PATH.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "platform/db/DbError.h"
#include "tests/framework/ExportFixture.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/DiskFull.h"

namespace {

using pui::MessageIcon;
using pui::MessageResult;
using testsupport::readXlsx;

// Prefix of every failure message from exportar_excel2; the failure test checks that a reason
// always follows it.
const QString kExportFailed = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.\n");
const QString kDoneAsk = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
const QString kReplaceAsk =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// One expected cell, by zero-based row and column (row 0 is the header), with the type name the
// reader reports and the value as JSON.
struct ExpectedCell {
    int row, column;
    const char* type;
    QJsonValue value;
};

// A missing cell ends this helper through ASSERT_NE, so the cells listed after it go unchecked;
// the trace names the row and column that failed.
void expectCells(const testsupport::XlsxSheet& sheet, std::initializer_list<ExpectedCell> cells) {
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const auto* cell = sheet.cell(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, c.type);
        EXPECT_EQ(cell->value, c.value);
    }
}

// One window per test, so the exports within a test all go through the same form.
class ExportServicesTest : public ExportFixture {
protected:
    TF_Print_Form5 window;
};

TEST_P(ExportServicesTest, WorkbookCellsFollowTheFieldTypesUnderAHeaderOfFieldNames) {
    // Declining the "view it?" question is why no desktop launch may be recorded.
    messages.answer(MessageResult::No);
    window.exportar_excel2(query, path("dados.xlsx"));

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kDoneAsk);
    EXPECT_EQ(messages.shown()[0].caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Question);
    EXPECT_TRUE(launches.empty());

    const auto book = readXlsx(path("dados.xlsx"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Relatório"});
    const auto& s = book.sheets[0];
    const QStringList header{"valor", "quantidade", "data", "nome", "texto"};
    for (int c = 0; c < header.size(); ++c) EXPECT_EQ(s.cell(0, c)->value.toString(), header[c]);
    // Rows 1 to 3 follow the fixture's ordem 1, 2, 3, so row 2 is the line of nulls and the text
    // '15/03/2024'.
    expectCells(
        s, {
               {1, 0, "number", 1234.5},
               {1, 1, "number", 7},
               {1, 2, "date", "2024-03-15T10:30:00"},
               {1, 3, "text", "Ação"},
               {1, 4, "text", "00123"},  // a text stays a text
               {2, 0, "number", 0},
               {2, 1, "number", 0},         // nulls as 0
               {2, 2, "date", "00:00:00"},  // the day count 0, which the reader takes for a time
               {2, 4, "text", "15/03/2024"},
               {3, 0, "number", -0.25},
               {3, 2, "date", "2024-01-01T00:00:00"},
           });
    EXPECT_EQ(s.cell(2, 3), nullptr) << "a null text is an empty cell";
    // The header plus the three table rows.
    EXPECT_EQ(s.rowCount(), 4);
}

TEST_P(ExportServicesTest, EveryExportThroughOneWindowSavesOnlyItsOwnSheet) {
    // A five-column export first, then a one-column query; b.xlsx must hold only the second sheet
    // (header and one row), while a.xlsx still has its four rows.
    window.exportar_excel2(query, path("a.xlsx"));
    query.close();
    query.setSql("select nome from norva.exportar where ordem = 3");
    query.open();
    window.exportar_excel2(query, path("b.xlsx"));

    const auto book = readXlsx(path("b.xlsx"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Relatório"});
    EXPECT_EQ(book.sheets[0].rowCount(), 2);
    EXPECT_EQ(book.sheets[0].cell(1, 0)->value.toString(), "Descrição bem mais longa que o nome");
    EXPECT_EQ(readXlsx(path("a.xlsx")).sheets.at(0).rowCount(), 4);
}

TEST_P(ExportServicesTest, AQueryWithoutRowsGivesTheHeaderOnly) {
    query.close();
    // The condition 1 = 0 gives no rows, so only the header row of the two fields is written.
    query.setSql("select nome, texto from norva.exportar where 1 = 0");
    query.open();
    window.exportar_excel2(query, path("vazio.xlsx"));
    const auto book = readXlsx(path("vazio.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].rowCount(), 1);
    EXPECT_EQ(book.sheets[0].cell(0, 1)->value.toString(), "texto");
}

TEST_P(ExportServicesTest, AFailedWorkbookTellsItsReasonAndLeavesThePreviousFile) {
    write(path("rel.xlsx"), "anterior");
    {
        // The disk counts as full only while this object lives; the file must keep its old bytes,
        // and files() also lists hidden files, so no leftover temporary may remain beside
        // rel.xlsx.
        testsupport::DiskFull full;
        window.exportar_excel2(query, path("rel.xlsx"));
    }
    ASSERT_EQ(messages.shown().size(), 1u);
    const auto& shown = messages.shown()[0];
    EXPECT_TRUE(shown.text.startsWith(kExportFailed + "Não foi possível gravar o arquivo " +
                                      path("rel.xlsx") + ": "))
        << shown.text.toStdString();
    EXPECT_EQ(shown.icon, MessageIcon::Information);
    EXPECT_EQ(contents(path("rel.xlsx")), "anterior");
    EXPECT_EQ(files(), QStringList{"rel.xlsx"});

    messages.clear();
    // A folder that does not exist: the message must carry more than ten characters of reason
    // after the prefix, and the export must not create the folder.
    window.exportar_excel2(query, path("falta/rel.xlsx"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(kExportFailed));
    EXPECT_GT(messages.shown()[0].text.size(), kExportFailed.size() + 10);
    EXPECT_FALSE(QDir(path("falta")).exists());
}

TEST_P(ExportServicesTest, ViewingTriesTheDesktopThenTheOfficeSuiteThenWarns) {
    // A backslash is a file name character here; the office suite's address has slashes only.
    const QString file = path("a\\b.xlsx");
    // The backslash in the file name becomes a slash in the address: "a\\b.xlsx" under dir gives
    // ".../a/b.xlsx".
    const QString address = "file://" + dir.path() + "/a/b.xlsx";
    const struct {
        QList<bool> answers;
        int launched;
        bool warned;
    } cases[] = {{{true}, 1, false}, {{false, true}, 2, false}, {{false, false, false}, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launched);
        launches.clear();
        messages.clear();
        launchAnswers = c.answers;
        window.exportar_excel2(query, file);  // answered Yes: view it
        ASSERT_EQ(int(launches.size()), c.launched);
        EXPECT_EQ(launches[0].kind, DesktopLaunch::Kind::DefaultApplication);
        EXPECT_EQ(launches[0].target, file);
        if (c.launched > 1) {
            EXPECT_EQ(launches[1].kind, DesktopLaunch::Kind::Program);
            EXPECT_EQ(launches[1].arguments, (QStringList{"--calc", address}));
        }
        // The first message is always the done-question; a warning, when expected, comes second.
        ASSERT_EQ(int(messages.shown().size()), c.warned ? 2 : 1);
        if (c.warned) {
            EXPECT_EQ(messages.shown()[1].text,
                      "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se "
                      "algum destes softwares estão instalado!");
            EXPECT_EQ(messages.shown()[1].caption, ".:: Advertência ::.");
            EXPECT_EQ(messages.shown()[1].icon, MessageIcon::Warning);
        }
    }
}

TEST_P(ExportServicesTest, SpreadsheetExportConvertsTextsAndWidensColumns) {
    // A column count of 0 exports every field, as the header check on column 4 shows.
    window.exportar_excel(query, path("plan.xlsx"), 0);
    EXPECT_EQ(messages.texts(), QStringList{kExported});
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor) << "the wait cursor stayed";

    const auto book = readXlsx(path("plan.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
    const auto& s = book.sheets[0];
    EXPECT_EQ(s.cell(0, 4)->value.toString(), "texto");
    // Unlike exportar_excel2, texts are converted: "00123" becomes the number 123 and "15/03/2024"
    // a date at midnight.
    expectCells(s, {
                       {1, 0, "number", 1234.5},
                       {1, 2, "date", "2024-03-15T10:30:00"},
                       {1, 4, "number", 123},  // "00123"
                       {2, 4, "date", "2024-03-15T00:00:00"},
                       {3, 3, "text", "Descrição bem mais longa que o nome"},
                       {3, 4, "text", "abc"},
                   });
    // exportar_excel2 writes 0 for this null; exportar_excel writes nothing.
    EXPECT_EQ(s.cell(2, 0), nullptr) << "a null leaves the cell empty";
    // "valor" fits the default width, "quantidade" widens it to 10 + 3; the long name to its
    // length + 10; "15/03/2024" (text) and the date-times to 10 and 19 + 10.
    EXPECT_NEAR(s.width(1), 13, 1);
    // The long name has 35 characters, so 35 + 10 = 45; the date-time "2024-03-15 10:30:00" has
    // 19, giving 29; each width may differ by 1.
    EXPECT_NEAR(s.width(3), 35 + 10, 1);
    EXPECT_NEAR(s.width(4), 10 + 10, 1);
    EXPECT_NEAR(s.width(2), 19 + 10, 1);
    // Widths are keyed by the column number as text; no key means the default width.
    EXPECT_FALSE(s.widths.contains("0")) << "1234,5 fits the default width";
}

TEST_P(ExportServicesTest, SpreadsheetExportTakesTheLeadingColumnsOrFailsPastTheLast) {
    // A count of 2 keeps columns 0 and 1 only, still with a header and all three rows.
    window.exportar_excel(query, path("duas.xlsx"), 2);
    const auto book = readXlsx(path("duas.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
    for (const auto& cell : book.sheets[0].cells) EXPECT_LT(cell.column, 2);
    EXPECT_EQ(book.sheets[0].rowCount(), 4);

    messages.clear();
    // Six columns on a five-field query throws before any message or file, and the wait cursor is
    // restored even so.
    EXPECT_THROW(window.exportar_excel(query, path("seis.xlsx"), 6), pdb::DbMisuse);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor) << "the wait cursor stayed";
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(QFile::exists(path("seis.xlsx")));

    query.close();
    query.setSql("select nome from norva.exportar where 1 = 0");
    query.open();
    window.exportar_excel(query, path("vazia.xlsx"), 6);  // no row: no field is looked up
    const auto empty = readXlsx(path("vazia.xlsx"));
    ASSERT_EQ(empty.sheets.size(), 1u);
    EXPECT_TRUE(empty.sheets[0].cells.empty()) << "no rows, no header";
}

TEST_P(ExportServicesTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    using Export = std::function<void(const QString&)>;
    const struct {
        const char* service;
        Export run;
    } services[] = {
        {"exportar_excel", [&](const QString& f) { window.exportar_excel(query, f, 0); }},
        {"exportar_pdf", [&](const QString& f) { window.exportar_pdf(*report, f); }},
    };
    for (const auto& s : services) {
        SCOPED_TRACE(s.service);
        const QString file = path(QString::fromUtf8(s.service));
        write(file, "anterior");
        messages.clear();
        messages.answer(MessageResult::No);
        s.run(file);
        EXPECT_EQ(messages.texts(), QStringList{kReplaceAsk});
        EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(contents(file), "anterior");

        messages.clear();
        messages.answer(MessageResult::Yes);
        s.run(file);
        EXPECT_EQ(messages.texts(), (QStringList{kReplaceAsk, kExported}));
        EXPECT_NE(contents(file), "anterior");
    }
}

TEST_P(ExportServicesTest, PdfExportPrintsTheReportAndLeavesItsDeviceSetToTheFile) {
    // Besides writing the file, the call leaves the report set to print to that PDF file without a
    // dialog, as the checks after it read.
    window.exportar_pdf(*report, path("rel.pdf"));
    EXPECT_EQ(messages.texts(), QStringList{kExported});
    const auto printed = rpt::test::readPdf(path("rel.pdf"));
    EXPECT_EQ(printed.pageCount, 1);
    EXPECT_TRUE(printed.all().contains("Linha 3"));
    EXPECT_EQ(report->deviceType(), rpt::DeviceType::PdfFile);
    EXPECT_FALSE(report->showPrintDialog());
    EXPECT_EQ(report->outputFileName(), path("rel.pdf"));
}

TEST_P(ExportServicesTest, PreviewShowsTheReportModallyAndReleasesThePreviewWindow) {
    int pages = -1;
    // Preview blocks in a modal loop, so a timer polls every 10 ms for the modal window; pages
    // stays -1 if it never appears and becomes -2 if the modal window is not the one F_Preview
    // points to.
    QTimer poll;  // acts once the preview is the modal window
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        if (!preview) return;
        poll.stop();
        pages = preview == F_Preview ? preview->ppViewer1->pageCount() : -2;
        preview->close();
    });
    poll.start(10);
    window.Preview(&window, *report);
    EXPECT_EQ(pages, 1);
    // Closing the preview must clear the global F_Preview.
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_EQ(report->deviceType(), rpt::DeviceType::Screen) << "the device is the caller's";
}

// Instantiates the parameterized suite above, with the test's engine taken from the parameter.
DRE_INSTANTIATE_ENGINES(ExportServicesTest);

// The desktop's own opener, not a recorder: one that exits non-zero has opened nothing, so the
// next way is tried.
TEST(DesktopOpener, AnOpenerThatExitsNonZeroHasNotOpenedTheFile) {
    // Each case writes an xdg-open script exiting with the given code into a folder that alone
    // makes up PATH, then restores PATH: exit 0 counts as opened, exit 4 as not opened.
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    for (const auto& [code, opened] : {std::pair{0, true}, std::pair{4, false}}) {
        SCOPED_TRACE(code);
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(code) + "\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()));
        EXPECT_EQ(launchOnDesktop({DesktopLaunch::Kind::DefaultApplication,
                                   bin.filePath(QStringLiteral("rel.xlsx")),
                                   {}}),
                  opened);
        qputenv("PATH", path);
    }
}

}  // namespace

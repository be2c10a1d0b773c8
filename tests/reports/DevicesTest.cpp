// The devices by the report's device settings: PDF file, printer (to a file, with and without
// its dialog), and what happens when they cannot write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"
#include "platform/output/OutputError.h"
#include "platform/reports/ReportError.h"

using namespace rpt;
using namespace rpt::test;

namespace {

// Each test gets a fresh report built from a one-detail layout that prints "Ação" per row, eight
// rows that fill two pages, and a temporary directory for the files it writes.
class DevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        report = reportFrom(pageLayout(numberedDetail(QStringLiteral("Ação"))));
        report->setDataSource(QStringLiteral("principal"), &rows);
    }
    static QString pdfText(const QString& path) {
        QProcess p;
        // -layout keeps the columns in place and "-" sends the text to standard output. If
        // pdftotext cannot start, the result is empty.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    TableSource rows = numberedRows(8);  // 2 pages
    // Members are destroyed in reverse order, so the report goes before the rows it was given a
    // pointer to.
    std::unique_ptr<Report> report;
    QTemporaryDir dir;
};

TEST_F(DevicesTest, PdfFileEmbedsLiberationSansForArial) {
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    report->setDeviceType(rpt::DeviceType::PdfFile);
    report->setOutputFileName(path);
    ASSERT_TRUE(report->print());
    // All eight rows print with the accented text intact.
    EXPECT_EQ(pdfText(path).count(QStringLiteral("Ação")), 8);
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    fonts.waitForFinished();
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains(QStringLiteral("LiberationSans"))) << list.toStdString();
    // Every font row says "yes" in the embedded column.
    static const QRegularExpression row(
        QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+"));
    // The three yes/no columns are pdffonts' emb, sub and uni, followed by the object number;
    // captured(1) is emb. Requiring rowsSeen > 0 keeps an empty or unparsed listing from passing.
    int rowsSeen = 0;
    for (auto it = row.globalMatch(list); it.hasNext(); ++rowsSeen)
        EXPECT_EQ(it.next().captured(1), QStringLiteral("yes")) << list.toStdString();
    EXPECT_GT(rowsSeen, 0);
}

TEST_F(DevicesTest, APdfCarriesTheLayoutsTitleElseItsName) {
    const struct {
        const char* replacement;
        const char* title;
    } cases[] = {
        {R"("name": "teste", "documentTitle": "Demonstração do Teste",)", "Demonstração do Teste"},
        {R"("name": "teste",)", "teste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QByteArray json = pageLayout(numberedDetail());
        // Each case rewrites the name entry of the generated JSON, so it relies on the exact text
        // "name": "teste", being present.
        json.replace(R"("name": "teste",)", c.replacement);
        report = reportFrom(json);
        report->setDataSource(QStringLiteral("principal"), &rows);
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        report->setDeviceType(rpt::DeviceType::PdfFile);
        report->setOutputFileName(path);
        ASSERT_TRUE(report->print());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished();
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // MultilineOption lets ^ and $ match the Title line anywhere in pdfinfo's output.
        static const QRegularExpression titleLine(QStringLiteral("^Title:\\s*(.*)$"),
                                                  QRegularExpression::MultilineOption);
        EXPECT_EQ(titleLine.match(text).captured(1).trimmed(), QString::fromUtf8(c.title))
            << text.toStdString();
    }
}

TEST_F(DevicesTest, PrinterWithoutDialogPrintsToTheOutputFile) {
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    report->setDeviceType(rpt::DeviceType::Printer);
    report->setShowPrintDialog(false);
    report->setOutputFileName(path);
    ASSERT_TRUE(report->print());
    const QString text = pdfText(path);
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pagina\\s+2"))))
        << text.toStdString();
}

TEST_F(DevicesTest, CancelledPrintDialogPrintsNothing) {
    const QString path = dir.filePath(QStringLiteral("cancelado.pdf"));
    report->setOutputFileName(path);
    report->setShowPrintDialog(true);
    // print() blocks inside the modal dialog, so a timer firing every 20 ms rejects whatever modal
    // dialog is active.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(20);
    EXPECT_FALSE(report->print(rpt::DeviceType::Printer));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(report->document(), nullptr);  // not generated either
}

TEST_F(DevicesTest, PrintingToAFileProposesTheLayoutsFileInAFolderThatExists) {
    QByteArray json = pageLayout(numberedDetail());
    json.replace(R"("name": "teste",)",
                 R"("name": "teste", "printToFileName": "($MyDocuments)/Report.pdf",)");
    report = reportFrom(json);
    report->setDataSource(QStringLiteral("principal"), &rows);
    report->setShowPrintDialog(true);
    // A home of its own, with and then without a documents folder.
    QTemporaryDir home;
    // HOME and the XDG config folder point into a temporary home, so the documents folder is
    // looked up there rather than in the user's own; both are restored at the end.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    // The first pass has a Documents folder, which is removed at the end of the pass. The second
    // pass therefore expects the proposal to fall back to the home folder itself.
    for (const QString& folder : {home.filePath(QStringLiteral("Documents")), home.path()}) {
        SCOPED_TRACE(folder.toStdString());
        // A dialog that never appears leaves this text in place, which fails the comparison with a
        // readable value.
        QString proposed = QStringLiteral("(not shown)");
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposed = field->text();
            dialog->reject();
        });
        closer.start(20);
        EXPECT_FALSE(report->print(rpt::DeviceType::Printer));
        EXPECT_EQ(proposed, QDir(folder).filePath(QStringLiteral("Report.pdf")));
        QDir(home.filePath(QStringLiteral("Documents"))).removeRecursively();
    }
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(DevicesTest, AnUnwritableOrUnnamedPdfFileFails) {
    report->setOutputFileName(QStringLiteral("/nao/existe/r.pdf"));
    // A folder that does not exist fails while writing, with an output error; an empty name fails
    // as a report error instead.
    EXPECT_THROW(report->print(rpt::DeviceType::PdfFile), pout::OutputError);
    report->setOutputFileName({});
    EXPECT_THROW(report->print(rpt::DeviceType::PdfFile), ReportError);
}

}  // namespace

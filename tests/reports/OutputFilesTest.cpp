// The files of a run appear whole or not at all: a failure anywhere leaves nothing of the run, a
// pipe or a device at the target is written and never replaced, an existing file keeps its
// permissions and owner, and a folder of pages holds the new run's pages only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"
#include "platform/output/OutputError.h"
#include "platform/output/OutputSet.h"
#include "platform/reports/ReportDevices.h"

using namespace rpt;
using namespace rpt::test;

namespace {

// The PDF and the pages of one run, committed together.
void writeRunOutputs(const Document& doc, const QString& pdf, const QString& pages) {
    pout::OutputSet outputs;
    addPdf(doc, outputs, pdf);
    addPngs(doc, outputs, pages);
    outputs.commit();
}

class OutputFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto report = reportFrom(pageLayout(numberedDetail(QStringLiteral("Ação"))));
        report->setDataSource(QStringLiteral("principal"), &rows);
        doc = report->generate();
        ASSERT_EQ(doc->pageCount(), 2);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static void writeText(const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static struct stat statOf(const QString& file) {
        struct stat st {};
        ::lstat(QFile::encodeName(file).constData(), &st);
        return st;
    }
    QStringList entries(const QString& folder = {}) const {
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // A character device node like the system's /dev/full (every write fails: no space) or
    // /dev/null, made in the test's own folder. Needs root.
    QString deviceNode(const char* name, unsigned minor) {
        const QString node = path(name);
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            return {};
        return node;
    }

    TableSource rows = numberedRows(8);  // 2 pages
    DocumentPtr doc;
    QTemporaryDir dir;
};

TEST_F(OutputFilesTest, PdfReplacesAFileWholeKeepingItsPermissionsAndOwner) {
    const QString pdf = path("r.pdf");
    writeText(pdf, "earlier");
    ::chmod(QFile::encodeName(pdf).constData(), 0640);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(pdf).constData(), 4321, 4321), 0);
    }

    writePdf(*doc, pdf);
    EXPECT_EQ(readPdf(pdf).pageCount, 2);
    const struct stat st = statOf(pdf);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
    }
    EXPECT_EQ(entries(), QStringList{QStringLiteral("r.pdf")});  // no temporary file left
}

TEST_F(OutputFilesTest, PdfIntoANamedPipeIsWrittenThroughIt) {
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] { received = readAll(fifo); });
    writePdf(*doc, fifo);
    reader.join();
    EXPECT_TRUE(received.startsWith("%PDF")) << received.left(20).toStdString();
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
}

TEST_F(OutputFilesTest, DeviceNodesAreWrittenInPlaceAndAFullOneFailsTheRun) {
    const QString null = deviceNode("null", 3);
    const QString full = deviceNode("full", 7);
    if (null.isEmpty() || full.isEmpty()) GTEST_SKIP() << "making device nodes needs root";
    const QString pages = path("paginas");

    writePdf(*doc, null);
    EXPECT_TRUE(S_ISCHR(statOf(null).st_mode));

    EXPECT_THROW(writeRunOutputs(*doc, full, pages), pout::OutputError);
    EXPECT_TRUE(S_ISCHR(statOf(full).st_mode));
    EXPECT_FALSE(QFileInfo::exists(pages));  // nothing of the failed run
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("full"), QStringLiteral("null")}));
}

TEST_F(OutputFilesTest, PagesReplaceTheEarlierRunsPagesOnly) {
    const QString pages = path("paginas");
    ASSERT_TRUE(QDir().mkpath(pages));
    for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "notas.txt"})
        writeText(QDir(pages).filePath(QString::fromUtf8(name)), "earlier");

    const QStringList written = writePngs(*doc, pages);
    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(entries(pages),
              (QStringList{QStringLiteral("notas.txt"), QStringLiteral("page-001.png"),
                           QStringLiteral("page-002.png")}));
    EXPECT_TRUE(
        readAll(QDir(pages).filePath(QStringLiteral("page-002.png"))).startsWith("\x89PNG"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("paginas")});

    // A new folder of pages appears whole.
    writePngs(*doc, path("novas/paginas"));
    EXPECT_EQ(entries(path("novas/paginas")).size(), 2);
}

TEST_F(OutputFilesTest, AFailedOutputLeavesNothingOfTheRun) {
    const QString pdf = path("r.pdf");
    const QString pages = path("paginas");
    writeText(pdf, "earlier");
    ASSERT_TRUE(QDir().mkpath(pages));
    writeText(QDir(pages).filePath(QStringLiteral("page-001.png")), "earlier");
    const QString fileInTheWay = path("arquivo");
    writeText(fileInTheWay, "x");
    const QString folderInTheWay = path("pasta.pdf");
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));

    const struct {
        QString pdf, pages;
    } failures[] = {
        {pdf, fileInTheWay},                // the pages cannot have a folder
        {folderInTheWay, pages},            // the PDF cannot be a file
        {path("nao-existe/r.pdf"), pages},  // its folder is missing
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.pdf.toStdString() + " " + f.pages.toStdString());
        EXPECT_THROW(writeRunOutputs(*doc, f.pdf, f.pages), pout::OutputError);
        EXPECT_EQ(readAll(pdf), "earlier");
        EXPECT_EQ(entries(pages), QStringList{QStringLiteral("page-001.png")});
        EXPECT_EQ(readAll(QDir(pages).filePath(QStringLiteral("page-001.png"))), "earlier");
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("arquivo"), QStringLiteral("paginas"),
                                          QStringLiteral("pasta.pdf"), QStringLiteral("r.pdf")}));
    }
}

}  // namespace

// dre report: the income statement printed through the report window, as the figures give it,
// and a run refused by the window's checks, which writes nothing.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include "erp/SqliteRoutines.h"
#include "tests/app/DreRun.h"
#include "tests/figures/FiguresFixture.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/XlsxReader.h"

namespace {

// Formats v with Brazilian separators and two decimals, so 1234.5 becomes "1.234,50", the form in
// which the printed report's amounts are looked for.
QString money(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The tests take their database engine from engine() and are instantiated by
// DRE_INSTANTIATE_ENGINES further down.
class DemoReport : public testsupport::EngineTest {};

// Runs figures --json and report --pdf --png with the same choices, then checks that each caption
// of the PDF is followed by the amount the JSON gives for it.
TEST_P(DemoReport, PrintsTheFiguresThatFiguresGives) {
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(engine(), testsupport::demoBooks(1, 1));
    const QStringList choices{QStringLiteral("--db"),        db.target(),
                              QStringLiteral("--empresa"),   QStringLiteral("1"),
                              QStringLiteral("--inicio"),    QStringLiteral("01/06/2025"),
                              QStringLiteral("--fim"),       QStringLiteral("30/06/2025"),
                              QStringLiteral("--data-base"), QStringLiteral("30/06/2025"),
                              QStringLiteral("--tipo"),      QStringLiteral("T")};

    const DreRun figures = dre(QStringList{QStringLiteral("figures")} + choices +
                               QStringList{QStringLiteral("--json")});
    ASSERT_EQ(figures.exitCode, 0) << figures.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(figures.out.toUtf8()).object();
    const QJsonArray rows = doc[QStringLiteral("Qr_Relatorio")].toArray();
    ASSERT_FALSE(rows.isEmpty());
    // The group rows' VENDA_VALOR summed is the amount the TOTAL line of the group table is
    // expected to print.
    double sales = 0;
    for (const QJsonValue& row : rows) sales += row[QStringLiteral("VENDA_VALOR")].toDouble();
    // Reads the first row of a result set that holds a single row; a set with no rows gives an
    // undefined value, which reads as 0.
    const auto only = [&](const char* set, const char* column) {
        return doc[QLatin1String(set)].toArray()[0][QLatin1String(column)].toDouble();
    };

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("demonstrativo.pdf"));
    // The PNG target is a folder that gets one page-*.png per PDF page, which is checked against
    // the PDF's page count.
    const QString png = dir.filePath(QStringLiteral("paginas"));
    const DreRun report =
        dre(QStringList{QStringLiteral("report")} + choices +
            QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--png"), png});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    // A successful run must also leave stderr empty, not just exit with 0.
    EXPECT_TRUE(report.err.isEmpty()) << report.err.toStdString();
    const rpt::test::Printed printed = rpt::test::readPdf(pdf);
    EXPECT_EQ(QDir(png).entryList({QStringLiteral("page-*.png")}).size(), printed.pageCount);
    // simplified() collapses line breaks and runs of spaces, so a caption and its amount can be
    // matched even when the extracted text splits them across lines.
    const QString text = printed.all().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Período: 01/06/2025 a 30/06/2025")));
    const std::pair<const char*, double> figuresPrinted[] = {
        {"TOTAL", sales},  // among the column totals
        {"LUCRO BRUTO", rows[0][QStringLiteral("LUCRO_BRUTO")].toDouble()},
        {"LUCRO BRUTO ATUALIZADO", only("Qr_LucroBrutoAtualizado", "LUCRO_BRUTO_ATUALIZADO")},
        {"LUCRO LIQUIDO NO PERÍODO", only("Qr_LucroLiquido", "LUCRO_LIQUIDO")},
    };
    for (const auto& [caption, value] : figuresPrinted) {
        SCOPED_TRACE(caption);
        // indexOf finds the caption's first occurrence, and the amount must appear within the 400
        // characters that follow it.
        const int at = text.indexOf(QString::fromUtf8(caption));
        ASSERT_GE(at, 0);
        EXPECT_TRUE(text.mid(at, 400).contains(money(value))) << money(value).toStdString();
    }
}

DRE_INSTANTIATE_ENGINES(DemoReport);

// Only SQLite: the separators are the process's, whatever the engine.
TEST(DemoReportNumbers, FollowTheUsersRegionalSettingsAndBrazilsWithoutAny) {
    // Unlike the other tests, no --data-base is given here.
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(pdb::Engine::SQLite, testsupport::demoBooks(1, 1));
    const QStringList choices{"--db",       db.target(), "--empresa",  "1",      "--inicio",
                              "01/06/2025", "--fim",     "30/06/2025", "--tipo", "T"};
    const DreRun figures = dre(QStringList{"figures"} + choices + QStringList{"--json"});
    ASSERT_EQ(figures.exitCode, 0) << figures.err.toStdString();
    double sales = 0;
    for (const QJsonValue& row : QJsonDocument::fromJson(figures.out.toUtf8())
                                     .object()[QStringLiteral("Qr_Relatorio")]
                                     .toArray())
        sales += row[QStringLiteral("VENDA_VALOR")].toDouble();
    // With sales of at least 1000 the locales differ visibly: 1234.5 prints as "1.234,50" for
    // Brazil and as "1,234.50" for the United States.
    ASSERT_GE(sales, 1000.0);  // so that the thousands separator shows

    // The C locales name no region, and for them the report is expected to use Brazil's
    // separators; en_US.UTF-8 must use its own.
    const struct {
        const char* lang;
        QLocale expected;
    } cases[] = {{"C.UTF-8", QLocale(QLocale::Portuguese, QLocale::Brazil)},
                 {"C", QLocale(QLocale::Portuguese, QLocale::Brazil)},
                 {"en_US.UTF-8", QLocale(QLocale::English, QLocale::UnitedStates)}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString pdf = dir.filePath(QString::fromLatin1(c.lang) + ".pdf");
        // Runs the report under the locale named c.lang and looks for the sales total formatted
        // the way that case expects.
        const DreRun r = dreUnderLocale(QStringList{"report"} + choices + QStringList{"--pdf", pdf},
                                        QString::fromLatin1(c.lang));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = rpt::test::readPdf(pdf).all().simplified();
        const QString total = c.expected.toString(sales, 'f', 2);
        EXPECT_TRUE(text.contains(total)) << total.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Período: 01/06/2025 a 30/06/2025")));
    }
}

// Gives every user access to company 1 and stocks one item on 20 December, so that January 2024
// has a row and only the options of each case cause a refusal.
class RefusedReport : public figurestest::FiguresTest {
protected:
    void SetUp() override {
        FiguresTest::SetUp();
        // When the base setup was skipped or failed, nothing more is added.
        if (IsSkipped() || HasFatalFailure()) return;
        allowEveryUserCompanyOne();
        stock(1, 301, figurestest::december(20), 5, 5, 10);  // January has a row
    }
};

TEST_P(RefusedReport, AMessageOfTheWindowIsALineOnStderrAndNothingIsWritten) {
    // Each option set makes the window refuse with one message; an option followed by an empty
    // value clears that setting.
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--almoxarifados"), QString()},
         "Atenção! O Almoxarifado deve ser informado!."},
        {{QStringLiteral("--familia"), QStringLiteral("99")},
         "Família inválida ou não cadastrada!"},
        {{QStringLiteral("--data-base"), QString()}, "ATENÇÃO: É necessário informar a data base."},
        {{QStringLiteral("--inicio"), QStringLiteral("01/01/2020"), QStringLiteral("--fim"),
          QStringLiteral("31/01/2020")},  // before any movement
         "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!."},
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("r.xlsx"));
    // All the cases share one PDF path and one workbook path, and each case requires that neither
    // file exists after its run, so a file left by any case also fails the later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const DreRun r = dre(
            QStringList{QStringLiteral("report"), QStringLiteral("--db"), db->target(),
                        QStringLiteral("--empresa"), QStringLiteral("1"),
                        QStringLiteral("--inicio"), QStringLiteral("01/01/2024"),
                        QStringLiteral("--fim"), QStringLiteral("31/01/2024")} +
            c.options + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx});
        EXPECT_NE(r.exitCode, 0);
        // The message must be the whole of stderr, ending in exactly one newline.
        EXPECT_EQ(r.err, QString::fromUtf8(c.message) + u'\n');
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(QFile::exists(xlsx));
    }
    // The same run without a refusal prints.
    const DreRun printed =
        dre({QStringLiteral("report"), QStringLiteral("--db"), db->target(),
             QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--inicio"),
             QStringLiteral("01/01/2024"), QStringLiteral("--fim"), QStringLiteral("31/01/2024"),
             QStringLiteral("--pdf"), pdf});
    // The same range without a refusing option prints, which shows the refusals above did not come
    // from the dates or the paths.
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// Drops pagamento_titulo before the run, with cascade on engines other than SQLite so that objects
// depending on it go too; the run must then exit with 1 after one line naming the table, and write
// no PDF.
TEST_P(RefusedReport, AnErrorThatLeavesAHandlerIsALineOnStderrWithExitOne) {
    // The payments of the profit figures cannot be read: the run fails inside its handler.
    c().executeNative(engine() == pdb::Engine::SQLite
                          ? QStringLiteral("drop table norva_fin.pagamento_titulo")
                          : QStringLiteral("drop table norva_fin.pagamento_titulo cascade"),
                      {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const DreRun r =
        dre({QStringLiteral("report"), QStringLiteral("--db"), db->target(),
             QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--inicio"),
             QStringLiteral("01/01/2024"), QStringLiteral("--fim"), QStringLiteral("31/01/2024"),
             QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("pagamento_titulo"))) << r.err.toStdString();
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_P(RefusedReport, PdfToStandardOutputAndAFailedWriteThereIsExitOne) {
    const QStringList run{QStringLiteral("--db"),      db->target(),
                          QStringLiteral("--empresa"), QStringLiteral("1"),
                          QStringLiteral("--inicio"),  QStringLiteral("01/01/2024"),
                          QStringLiteral("--fim"),     QStringLiteral("31/01/2024")};
    QTemporaryDir dir;
    const QString piped = dir.filePath(QStringLiteral("saida.pdf"));
    // The third argument of dre is the file standard output goes to, and "--pdf -" sends the PDF
    // there.
    const DreRun toStdout = dre(QStringList{QStringLiteral("report")} + run +
                                    QStringList{QStringLiteral("--pdf"), QStringLiteral("-")},
                                piped);
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    EXPECT_EQ(rpt::test::readPdf(piped).pageCount, 1);

    // A device like the system's /dev/full, made here: every write fails for want of space.
    const QString full = dir.filePath(QStringLiteral("full"));
    // The node is a character device with major 1 and minor 7, the numbers of /dev/full; creating
    // it needs privilege, so the rest of the test is skipped otherwise.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    // Both the report's PDF and the figures' JSON go to standard output, and each must fail with
    // exit 1 and a message naming standard output.
    for (const QStringList& args :
         {QStringList{QStringLiteral("report")} + run +
              QStringList{QStringLiteral("--pdf"), QStringLiteral("-")},
          QStringList{QStringLiteral("figures")} + run + QStringList{QStringLiteral("--json")}}) {
        SCOPED_TRACE(args.first().toStdString());
        const DreRun failed = dre(args, full);
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_TRUE(failed.err.contains(QString::fromUtf8("saída padrão")))
            << failed.err.toStdString();
    }
}

// Every entry under folder with its bytes (a folder shows as "name/"): a target changed or a
// temporary left behind shows here.
QStringList snapshot(const QString& folder) {
    // Collects paths relative to folder, with hidden and system entries and subfolders included; a
    // readable file is tagged with the hash of its bytes, an unreadable one with "=*".
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e(it.next());
        QFile f(e.filePath());
        all << QDir(folder).relativeFilePath(e.filePath()) +
                   (e.isDir()                     ? QStringLiteral("/")
                    : f.open(QIODevice::ReadOnly) ? u'=' + QString::number(qHash(f.readAll()))
                                                  : QStringLiteral("=*"));
    }
    // Sorting makes two snapshots comparable whatever order the iterator visits entries in.
    all.sort();
    return all;
}

// A run's outputs are written together or not at all: whichever output fails, every target is
// left as it was, with one line on stderr that names the target and the reason.
TEST_P(RefusedReport, ARunsOutputsAreAllWrittenOrNoneIs) {
    const QStringList run{
        QStringLiteral("report"),     QStringLiteral("--db"),  db->target(),
        QStringLiteral("--empresa"),  QStringLiteral("1"),     QStringLiteral("--inicio"),
        QStringLiteral("01/01/2024"), QStringLiteral("--fim"), QStringLiteral("31/01/2024")};
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    // The existing targets: r.pdf holding the bytes "earlier", a pages folder with page-001,
    // page-003 and page-004, and pasta.xlsx, which is a folder. A run that wrote anything over
    // them would change the snapshot.
    QFile earlier(at("r.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    ASSERT_TRUE(QDir().mkpath(at("paginas")));
    for (const char* page :
         {"paginas/page-001.png", "paginas/page-003.png", "paginas/page-004.png"})
        QFile::copy(at("r.pdf"), at(page));
    ASSERT_TRUE(QDir().mkpath(at("pasta.xlsx")));
    const QStringList before = snapshot(dir.path());

    const struct {
        const char* name;
        QStringList outputs;
        QString reason;
        // When set, page-001.png is replaced by a folder before the run and restored after it.
        bool pageInTheWay = false;
    } cases[] = {
        {"a workbook into a missing folder",
         {"--pdf", at("r.pdf"), "--xlsx", at("falta/r.xlsx")},
         "a pasta " + at("falta") + QString::fromUtf8(" não existe")},
        {"a workbook onto a folder",
         {"--png", at("paginas"), "--xlsx", at("pasta.xlsx")},
         at("pasta.xlsx") + QString::fromUtf8(" é uma pasta")},
        {"a PDF under a file",
         {"--xlsx", at("r.xlsx"), "--pdf", at("r.pdf/x.pdf")},
         at("r.pdf") + QString::fromUtf8(" não é uma pasta")},
        {"a page that is a folder",
         {"--pdf", at("r.pdf"), "--png", at("paginas")},
         at("paginas/page-001.png") + QString::fromUtf8(" é uma pasta"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pageInTheWay) {
            QFile::remove(at("paginas/page-001.png"));
            ASSERT_TRUE(QDir().mkpath(at("paginas/page-001.png")));
        }
        // The expected state is taken after the page has been swapped for a folder, so that folder
        // counts as part of what the run must leave alone.
        const QStringList expected = snapshot(dir.path());
        const DreRun r = dre(run + c.outputs);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo ")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        // The run's other outputs, such as the PDF in the first case, must not have been written
        // either, because no entry may change.
        EXPECT_EQ(snapshot(dir.path()), expected);
        if (c.pageInTheWay) {
            QDir(at("paginas/page-001.png")).removeRecursively();
            QFile::copy(at("r.pdf"), at("paginas/page-001.png"));
        }
    }
    // Once every case has put page-001.png back, the folder matches its state before the loop.
    EXPECT_EQ(snapshot(dir.path()), before);

    // A workbook over a private file stays private; "-" is standard output for it too.
    const QString xlsx = at("privado.xlsx");
    // privado.xlsx starts as a copy of r.pdf with mode 0600, and after the workbook is written
    // over it the mode must still be 0600.
    QFile::copy(at("r.pdf"), xlsx);
    ::chmod(QFile::encodeName(xlsx).constData(), 0600);
    const DreRun written = dre(run + QStringList{"--xlsx", xlsx});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    struct stat st {};
    ::stat(QFile::encodeName(xlsx).constData(), &st);
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits of st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(testsupport::readXlsx(xlsx).sheetNames(), QStringList{"Demonstrativo"});
    const QString piped = at("saida.xlsx");
    // With "--xlsx -" the workbook goes to the redirected standard output, and no file named "-"
    // may be created.
    const DreRun toStdout = dre(run + QStringList{"--xlsx", "-"}, piped);
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    EXPECT_EQ(testsupport::readXlsx(piped).sheetNames(), QStringList{"Demonstrativo"});
    EXPECT_FALSE(QFile::exists(at("-")));
}

DRE_INSTANTIATE_ENGINES(RefusedReport);

}  // namespace

// Only SQLite: what the toolkit says on stderr does not depend on the engine.
TEST(ScreenshotsCommand, PicturesEveryWindowWithNothingOnStderr) {
    // Builds the demo books in SQLite and runs screenshots with the temporary folder as its output
    // folder, then expects at least ten PNG files there and nothing on stderr.
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(pdb::Engine::SQLite, testsupport::demoBooks(1, 1));
    QTemporaryDir dir;
    const DreRun r = dre({"screenshots", "--db", db.target(), dir.path()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_GE(QDir(dir.path()).entryList({"*.png"}).size(), 10);
}

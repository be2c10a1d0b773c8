// Writes the income statement of a demo database to PDF and PNG pages through the report run
// and reports the time:
//   reportlayout_demo DB PDF PNGDIR
// The last whole month, the session's company 1 and all its warehouses, every group type.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>

#include "erp/SqliteRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/reports/ReportDevices.h"
#include "report/IncomeStatementReport.h"
#include "report/IncomeStatementRun.h"

int main(int argc, char** argv) {
    // The offscreen platform lets widgets and report rendering run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Numbers and dates in the printed report follow Brazilian Portuguese formatting.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Wrong usage exits with 2, apart from 1, which means the run reported messages.
    if (argc != 4) {
        std::fprintf(stderr, "uso: reportlayout_demo DB PDF PNGDIR\n");
        return 2;
    }
    // Registers the SQLite routines before the connection is opened.
    erp::registerSqliteRoutines();
    auto connection = pdb::Connection::open(QString::fromLocal8Bit(argv[1]));
    pdb::Database database(QStringLiteral("Data_Base"));
    database.adopt(connection.get());
    pdb::Query session;
    // Selects company 1 for the session before the run reads its data.
    session.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
    session.execSQL();
    report::IncomeStatementRun run;
    report::IncomeStatementParameters p = run.defaults();
    // For example, on 15 March the date moves back 14 days to 1 March. The period is then all of
    // February, and its last day is also the base date.
    const QDate monthStart = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    p.dataInicio = monthStart.addMonths(-1);
    p.dataFim = p.dataBase = monthStart.addDays(-1);
    p.tipo = QStringLiteral("T");

    QElapsedTimer t;
    t.start();
    const report::RunOutcome outcome = run.run(p);
    for (const report::CheckOutcome& m : outcome.messages)
        std::fprintf(stderr, "%s\n", m.message.toUtf8().constData());
    // Any message stops the program before layout, with exit code 1.
    if (!outcome.messages.isEmpty()) return 1;
    // restart returns the elapsed milliseconds and starts the next interval, so each phase is
    // timed on its own.
    const qint64 queries = t.restart();
    report::IncomeStatementReport printed;
    printed.setStatement(*outcome.statement);
    const rpt::DocumentPtr doc = printed.ppReport->generate();
    const int pages = doc->pageCount();
    const qint64 layout = t.restart();
    rpt::writePdf(*doc, QString::fromLocal8Bit(argv[2]));
    const qint64 pdf = t.restart();
    rpt::writePngs(*doc, QString::fromLocal8Bit(argv[3]));
    const qint64 png = t.elapsed();
    std::printf(
        "groups %d, expenses %d, pages %d; run and queries %lld ms, layout %lld ms, "
        "PDF %lld ms, PNG at 150 dpi %lld ms\n",
        int(outcome.statement->groups.size()), int(outcome.statement->expenses.size()), pages,
        queries, layout, pdf, png);
    return 0;
}

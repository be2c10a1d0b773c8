// Writes the income statement of a demo database to PDF and PNG pages through the report window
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
#include "platform/ui/MessageBox.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc != 4) {
        std::fprintf(stderr, "uso: reportlayout_demo DB PDF PNGDIR\n");
        return 2;
    }
    erp::registerSqliteRoutines();
    auto connection = pdb::Connection::open(QString::fromLocal8Bit(argv[1]));
    pdb::Database database(QStringLiteral("Data_Base"));
    database.adopt(connection.get());
    pdb::Query session;
    session.setSql(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
    session.execSQL();
    int messages = 0;
    pui::setMessageHook([&](const pui::ShownMessage& m) {
        std::fprintf(stderr, "%s\n", m.text.toUtf8().constData());
        ++messages;
        return pui::MessageResult::Ok;
    });

    TF_RDemonstrativoResultadoExercicio window;
    window.show();
    QCoreApplication::processEvents();
    const QDate monthStart = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    window.Edt_DataInicio->setDate(monthStart.addMonths(-1));
    window.Edt_DataFim->setDate(monthStart.addDays(-1));
    window.Edt_DataBase->setDate(monthStart.addDays(-1));
    window.RdG_GrupoTipo_2->click();  // "Todos"

    QElapsedTimer t;
    qint64 queries = 0, layout = 0, pdf = 0, png = 0;
    int pages = 0;
    window.reportDestination = [&](rpt::Report& report, bool) {
        queries = t.restart();
        const rpt::DocumentPtr doc = report.generate();
        pages = doc->pageCount();
        layout = t.restart();
        rpt::writePdf(*doc, QString::fromLocal8Bit(argv[2]));
        pdf = t.restart();
        rpt::writePngs(*doc, QString::fromLocal8Bit(argv[3]));
        png = t.elapsed();
    };
    t.start();
    window.B_Visualiza->click();
    if (messages > 0 || pages == 0) return 1;
    std::printf(
        "groups %d, expenses %d, pages %d; run and queries %lld ms, layout %lld ms, "
        "PDF %lld ms, PNG at 150 dpi %lld ms\n",
        window.Data.Qr_Relatorio.recordCount(), window.Data.Qr_DespesaContabil.recordCount(), pages,
        queries, layout, pdf, png);
    return 0;
}

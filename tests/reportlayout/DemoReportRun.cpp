// Writes the income statement of a demo database to PDF and PNG pages and reports the time:
//   reportlayout_demo DB PDF PNGDIR
// The last whole month, company 1 and all its warehouses, every group type.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>

#include "app/FiguresReportOutput.h"
#include "erp/SqliteRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "report/IncomeStatementData.h"
#include "report/IncomeStatementReport.h"

int main(int argc, char** argv) {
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

    const QDate monthStart = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    report::HeaderChoices choices;
    choices.empresa = 1;
    choices.inicio = monthStart.addMonths(-1);
    choices.fim = monthStart.addDays(-1);
    choices.dataBase = choices.fim;
    choices.tipo = QStringLiteral("T");

    pdb::Query warehouses;
    warehouses.setSql(QStringLiteral(
        "select codigo_almoxarifado from NORVA_MAT.ALMOXARIFADO where codigo_empresa = 1 and "
        "ativo = 1 order by codigo_almoxarifado"));
    warehouses.open();
    QList<int> codes;
    QStringList texts;
    for (warehouses.first(); !warehouses.eof(); warehouses.next()) {
        codes << int(warehouses.field(0).asInteger());
        texts << QString::number(codes.last());
    }
    choices.almoxarifado = texts.join(u',');
    report::writeInList(report::kWarehouses, codes);
    for (int key :
         {report::kExcludedAccounts, report::kExcludedGroups, report::kPurchaseCategories})
        report::writeInList(key, {});

    report::IncomeStatementData data;
    data.choices.dataBase = QDateTime(choices.dataBase, QTime(0, 0));
    report::MovementParams params;
    params.codigoEmpresa = 1;
    params.dataInicial = QDateTime(choices.inicio, QTime(0, 0));
    params.dataFinal = QDateTime(choices.fim, QTime(0, 0));
    params.tipo = choices.tipo;
    QElapsedTimer t;
    t.start();
    data.openRelatorio(params);
    const qint64 queries = t.restart();

    report::IncomeStatementReport r(data);
    r.header = report::lookUpHeader(choices);
    r.prepareRun();
    const int pages = r.ppReport().generate()->pageCount();
    const qint64 layout = t.restart();
    writeFiguresReport(data, choices, QString::fromLocal8Bit(argv[2]), QString());
    const qint64 pdf = t.restart();
    writeFiguresReport(data, choices, QString(), QString::fromLocal8Bit(argv[3]));
    const qint64 png = t.elapsed();
    std::printf(
        "groups %d, expenses %d, pages %d; queries %lld ms, layout %lld ms, "
        "PDF (look-ups and layout included) %lld ms, PNG at 150 dpi %lld ms\n",
        data.Qr_Relatorio.recordCount(), data.Qr_DespesaContabil.recordCount(), pages, queries,
        layout, pdf, png);
    return 0;
}

// dre screenshots DIR: a PNG of every window of the module, drawn offscreen, for looking at the
// layouts without a screen.

#include <QDate>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/screenshots/ErrorScreenshots.h"
#include "app/screenshots/FrameworkScreenshots.h"
#include "app/screenshots/LookupScreenshots.h"
#include "app/screenshots/ReportScreenshots.h"
#include "app/screenshots/ScreenshotsCommand.h"
#include "host/U_Datamodule_Library.h"

int writeScreenshots(const QStringList& args) {
    const CommandLine cl(args, {QStringLiteral("db")}, {});
    if (cl.positional().size() != 1) throw UsageError("uso: dre screenshots [--db DB] PASTA");
    const QString dir = cl.positional().first();
    const QString target = databaseTarget(cl);
    // The windows that show data read it from the module's database, as under a host.
    auto connection = pdb::Connection::open(target);
    TDataModule_Library dataModule;
    dataModule.AdoptHostConnection(connection.get());
    dataModule.SetEmpresa(1);
    writeFrameworkScreenshots(dir);
    writeLookupScreenshots(dir, target);
    writeErrorScreenshots(dir, target);
    writeReportWindowScreenshot(dir);
    const QDate today = QDate::currentDate();  // the income statement of the current year
    writeReportPreviewScreenshot(dir, QDate(today.year(), 1, 1), today);
    QTextStream(stdout) << "Imagens das janelas gravadas em " << dir << '\n';
    return 0;
}

// dre demo-db [--scale N] [--seed S] [--force] DB

#include <QElapsedTimer>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "erp/DemoData.h"

int runDemoDb(const QStringList& args) {
    const CommandLine cl(args, {QStringLiteral("scale"), QStringLiteral("seed")},
                         {QStringLiteral("force")});
    // Exactly one positional word, the database, is accepted; none or two give the usage line.
    if (cl.positional().size() != 1)
        throw UsageError("uso: dre demo-db [--scale N] [--seed S] [--force] DB");
    bool okScale = false, okSeed = false;
    const int scale = cl.value(QStringLiteral("scale"), QStringLiteral("1")).toInt(&okScale);
    // Unset options default to scale 1 and seed 1; a non-numeric value leaves its ok flag false.
    const quint64 seed = cl.value(QStringLiteral("seed"), QStringLiteral("1")).toULongLong(&okSeed);
    if (!okScale || scale < 1 || scale > erp::kMaxDemoScale)
        throw UsageError(QStringLiteral("--scale deve ser um número inteiro de 1 a %1")
                             .arg(erp::kMaxDemoScale)
                             .toStdString());
    if (!okSeed) throw UsageError("--seed deve ser um número inteiro não negativo");
    QElapsedTimer timer;
    timer.start();
    // The timer covers only the creation, and the location it returns is what gets printed.
    const QString created = erp::createDemoDatabase(cl.positional().first(), scale, seed,
                                                    cl.has(QStringLiteral("force")));
    QTextStream(stdout) << "Banco de demonstração criado em " << created << " ("
                        << timer.elapsed() / 1000.0 << " s)\n";
    return 0;
}

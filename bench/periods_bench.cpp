// The twelve months of a year (each a run of its own, as dre figures --por-mes computes them)
// against the single run of the same 12 months, on demo databases of the scales given, on SQLite
// and (with DRE_BENCH_PG or DRE_TEST_PG) PostgreSQL. Prints the medians and their ratio with the
// load average beside each line.
//
// periods_bench [--scales 10,100] [--engines sqlite,pg] [--reps N] [--year 2025]

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "app/HostSession.h"
#include "bench/BenchDatabases.h"
#include "bench/Timing.h"
#include "erp/SqliteRoutines.h"
#include "report/IncomeStatementRun.h"
#include "report/PeriodStatements.h"
#include "report/RunSession.h"

namespace {

QTextStream out(stdout);

struct Times {
    double single = 0, months = 0;
};

Times measure(const bench::Target& t, int year, int reps) {
    const auto connection = pdb::Connection::open(t.uri());
    prepareHostSession(*connection, 1, 1);
    const report::RunSession session(*connection);
    report::IncomeStatementRun run;
    report::IncomeStatementParameters p = run.defaults();
    p.dataInicio = QDate(year, 1, 1);
    p.dataFim = p.dataBase = QDate(year, 12, 31);
    const report::PeriodChoice months{true, false, false};
    run.run(p);  // warm the caches once
    const std::vector<bench::Timing> times = bench::timeInterleaved(
        reps, {[&] { run.run(p); }, [&] { report::runPeriods(run, p, months); }});
    return {times[0].medianWallMs, times[1].medianWallMs};
}

QList<int> intList(const QString& text) {
    QList<int> values;
    for (const QString& s : text.split(u',', Qt::SkipEmptyParts)) values << s.toInt();
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    erp::registerSqliteRoutines();
    QList<int> scales = {10, 100};
    QStringList engines = {QStringLiteral("sqlite"), QStringLiteral("pg")};
    int reps = 3, year = 2025;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--scales")) scales = intList(args[i + 1]);
        if (args[i] == QLatin1String("--engines")) engines = args[i + 1].split(u',');
        if (args[i] == QLatin1String("--reps")) reps = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--year")) year = args[i + 1].toInt();
    }
    std::vector<pdb::Engine> chosen;
    if (engines.contains(QStringLiteral("sqlite"))) chosen.push_back(pdb::Engine::SQLite);
    if (engines.contains(QStringLiteral("pg"))) {
        if (bench::adminUri().isEmpty())
            out << "PostgreSQL skipped: set DRE_BENCH_PG or DRE_TEST_PG\n";
        else
            chosen.push_back(pdb::Engine::PostgreSQL);
    }
    return bench::reportingErrors(out, [&] {
        out << "Medianas de " << reps << " em ms: ano " << year
            << " em uma execução e mês a mês (12 execuções)\n";
        for (pdb::Engine engine : chosen) {
            for (int scale : scales) {
                const bench::Target t = bench::targetFor(engine, scale);
                bench::ensureDemo(t, scale);
                const Times m = measure(t, year, reps);
                out << QStringLiteral(
                           "%1 escala %2: 12 meses numa execução %3 ms, mês a mês %4 "
                           "ms, razão %5 (carga %6)\n")
                           .arg(t.engineName(), -10)
                           .arg(scale, 4)
                           .arg(m.single, 0, 'f', 1)
                           .arg(m.months, 0, 'f', 1)
                           .arg(m.months / m.single, 0, 'f', 2)
                           .arg(bench::loadAverage());
                out.flush();
            }
        }
    });
}

// The twelve months of a year (read in one pass per statement, as dre figures --por-mes reads
// them) against the single run of the same 12 months, on demo databases of the scales given, on
// SQLite and (with DRE_BENCH_PG or DRE_TEST_PG) PostgreSQL. Prints the minimum and median of
// each and the ratio of the medians, with the load average beside each line; with --plans, each
// pass statement's time and plan (EXPLAIN QUERY PLAN on SQLite, EXPLAIN ANALYZE on PostgreSQL).
//
// periods_bench [--scales 10,100] [--engines sqlite,pg] [--reps N] [--year 2025] [--plans 1]

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <tuple>
#include <vector>

#include "app/HostSession.h"
#include "bench/BenchDatabases.h"
#include "bench/Timing.h"
#include "erp/SqliteRoutines.h"
#include "platform/db/Query.h"
#include "report/IncomeStatementRun.h"
#include "report/IncomeStatementSql.h"
#include "report/PeriodPass.h"
#include "report/PeriodStatements.h"
#include "report/RunSession.h"

namespace {

QTextStream out(stdout);

struct Times {
    double single = 0, months = 0, singleMin = 0, monthsMin = 0;
};

// Each statement of the months' pass on its own: its time and its plan.
void showPlans(pdb::Engine engine, const report::IncomeStatementParameters& p) {
    QList<report::IncomeStatementParameters> months;
    for (const report::Period& m : report::calendarMonths({p.dataInicio, p.dataFim}))
        months << report::periodParameters(p, m, false);
    const QList<report::IncomeStatementParameters> year{
        report::periodParameters(p, {p.dataInicio, p.dataFim}, true)};
    const report::PassShape shape = report::passShape(months);
    const report::PassShape one = report::passShape(year);
    const std::tuple<const char*, QString, QString> statements[] = {
        {"movimento", report::relatorioSql(shape), report::relatorioSql(one)},
        {"recebimentos", report::recebimentosSql(shape), report::recebimentosSql(one)},
        {"pagamentos", report::pagamentoSql(shape), report::pagamentoSql(one)},
        {"despesas", report::despesaContabilSql(shape), report::despesaContabilSql(one)}};
    // A statement's time for the periods, read to the end.
    const auto timed = [](const QString& sql, const QList<report::IncomeStatementParameters>& ps) {
        pdb::Query q;
        q.setSql(sql);
        report::bindPass(q, ps);
        const bench::Stopwatch watch;
        q.open();
        for (q.first(); !q.eof(); q.next()) {
        }
        return watch.wallMs();
    };
    const QString explain = engine == pdb::Engine::SQLite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                          : QStringLiteral("EXPLAIN ANALYZE ");
    for (const auto& [name, sql, whole] : statements) {
        const double monthly = timed(sql, months), single = timed(whole, year);
        out << "-- " << name << ": 12 meses " << monthly << " ms, o ano como um período " << single
            << " ms (carga " << bench::loadAverage() << ")\n";
        pdb::Query q;
        q.setSql(explain + sql);
        report::bindPass(q, months);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i) cells << q.field(i).asString();
            out << "   " << cells.join(u'|') << '\n';
        }
        out.flush();
    }
}

Times measure(const bench::Target& t, int year, int reps, bool plans) {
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
    if (plans) showPlans(t.engine, p);
    return {times[0].medianWallMs, times[1].medianWallMs, times[0].minWallMs, times[1].minWallMs};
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
    bool plans = false;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--scales")) scales = bench::intList(args[i + 1]);
        if (args[i] == QLatin1String("--engines")) engines = args[i + 1].split(u',');
        if (args[i] == QLatin1String("--reps")) reps = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--year")) year = args[i + 1].toInt();
        if (args[i] == QLatin1String("--plans")) plans = args[i + 1].toInt() != 0;
    }
    const std::vector<pdb::Engine> chosen = bench::chosenEngines(engines);
    return bench::reportingErrors(out, [&] {
        out << "Mínimo e mediana de " << reps << " em ms: ano " << year
            << " em uma execução e mês a mês (uma passada)\n";
        for (pdb::Engine engine : chosen) {
            for (int scale : scales) {
                const bench::Target t = bench::targetFor(engine, scale);
                bench::ensureDemo(t, scale);
                const Times m = measure(t, year, reps, plans);
                out << QStringLiteral(
                           "%1 escala %2: 12 meses numa execução %3 / %4 ms, mês a mês %5 / %6 "
                           "ms, razão das medianas %7 (carga %8)\n")
                           .arg(t.engineName(), -10)
                           .arg(scale, 4)
                           .arg(m.singleMin, 0, 'f', 1)
                           .arg(m.single, 0, 'f', 1)
                           .arg(m.monthsMin, 0, 'f', 1)
                           .arg(m.months, 0, 'f', 1)
                           .arg(m.months / m.single, 0, 'f', 2)
                           .arg(bench::loadAverage());
                out.flush();
            }
        }
    });
}

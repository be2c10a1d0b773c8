/*
 * Locates, creates and checks the demo databases the benchmarks run on: SQLite folders under
 * benchDir, and PostgreSQL databases beside the one adminUri names. ensureDemo ties these steps
 * together. holdsDemoData decides whether any work is needed, then the database or folder is made,
 * the generator fills it and analyze refreshes the planner statistics. The remaining functions
 * supply engines, periods and error reporting to the benchmarks.
 */
#include "bench/BenchDatabases.h"

#include <QDir>
#include <QTextStream>
#include <cstdio>

#include "bench/Timing.h"
#include "erp/DemoData.h"
#include "platform/db/DbError.h"

namespace bench {

QString adminUri() {
    const QString bench = qEnvironmentVariable("DRE_BENCH_PG");
    return bench.isEmpty() ? qEnvironmentVariable("DRE_TEST_PG") : bench;
}

QString benchDir() {
    const QString dir = qEnvironmentVariable("DRE_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/dre-bench") : dir;
}

QString pgUri(const QString& database) {
    QString uri = adminUri();
    const int query = uri.indexOf(QLatin1Char('?'));
    const QString suffix = query < 0 ? QString() : uri.mid(query);
    if (query >= 0) uri = uri.left(query);
    // Keeps everything up to the last slash, appends the database name and restores any query
    // string. For dre_bench_s10, a URI ending in /postgres?sslmode=require gives one ending in
    // /dre_bench_s10?sslmode=require. With no slash, the result is just the name plus the query.
    return uri.left(uri.lastIndexOf(QLatin1Char('/')) + 1) + database + suffix;
}

QString Target::uri() const {
    return engine == pdb::Engine::SQLite ? QStringLiteral("sqlite:") + benchDir() + u'/' + name
                                         : pgUri(name);
}

QString Target::engineName() const {
    return engine == pdb::Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

Target targetFor(pdb::Engine engine, int scale, const QString& suffix) {
    // Scale 100 with no suffix gives dre_bench_s100, used both as the SQLite folder name and as
    // the PostgreSQL database name.
    const QString name = QStringLiteral("dre_bench_s%1%2").arg(scale).arg(suffix);
    return {engine, name};
}

bool pgDatabaseExists(const QString& name) {
    auto admin = pdb::Connection::open(adminUri());
    const auto r = admin->executeNative(
        QStringLiteral("select count(*) from pg_catalog.pg_database where datname = '%1'")
            .arg(name),
        {});
    return r.rows.at(0).at(0).toLongLong() > 0;
}

bool holdsDemoData(const Target& t) {
    // Existence is tested first, so a missing database or folder answers false without a
    // connection to it. After that, any database error, such as a missing company table, also
    // counts as no demo data.
    if (t.engine == pdb::Engine::PostgreSQL && !pgDatabaseExists(t.name)) return false;
    if (t.engine == pdb::Engine::SQLite && !QDir(benchDir() + u'/' + t.name).exists()) return false;
    try {
        auto c = pdb::Connection::open(t.uri());
        const auto r = c->execute(QStringLiteral("select count(*) from norva_fis.empresa"));
        return r.rows.at(0).at(0).toLongLong() > 0;
    } catch (const pdb::DbError&) {
        return false;
    }
}

void analyze(const Target& t) {
    auto c = pdb::Connection::open(t.uri());
    if (t.engine == pdb::Engine::SQLite) {
        for (const char* schema :
             {"norva", "norva_fis", "norva_mat", "norva_ven", "norva_fin", "norva_ger"})
            c->executeNative(QStringLiteral("analyze %1").arg(QLatin1String(schema)), {});
    } else {
        c->executeNative(QStringLiteral("analyze"), {});
    }
}

std::vector<pdb::Engine> chosenEngines(const QStringList& names) {
    std::vector<pdb::Engine> chosen;
    // SQLite always comes first, whatever the order of the names; names other than sqlite and pg
    // are ignored.
    if (names.contains(QStringLiteral("sqlite"))) chosen.push_back(pdb::Engine::SQLite);
    if (names.contains(QStringLiteral("pg"))) {
        if (adminUri().isEmpty())
            QTextStream(stdout) << "PostgreSQL skipped: set DRE_BENCH_PG or DRE_TEST_PG\n";
        else
            chosen.push_back(pdb::Engine::PostgreSQL);
    }
    return chosen;
}

QList<int> intList(const QString& text) {
    QList<int> numbers;
    // Empty pieces are skipped, so "10,,100" gives 10 and 100; a piece that is not a number
    // becomes 0.
    for (const QString& s : text.split(u',', Qt::SkipEmptyParts)) numbers << s.toInt();
    return numbers;
}

void ensureDemo(const Target& t, int scale) {
    if (holdsDemoData(t)) return;
    QTextStream(stdout) << "  creating " << t.engineName() << " demo database at scale " << scale
                        << "...\n";
    const Stopwatch watch;
    if (t.engine == pdb::Engine::PostgreSQL && !pgDatabaseExists(t.name))
        pdb::Connection::open(adminUri())
            ->executeNative(QStringLiteral("create database %1").arg(t.name), {});
    if (t.engine == pdb::Engine::SQLite) QDir().mkpath(benchDir() + u'/' + t.name);
    erp::createDemoDatabase(t.uri(), scale, 1, true);
    analyze(t);
    QTextStream(stdout) << "  created in " << watch.wallMs() / 1000.0 << " s\n";
}

std::vector<Period> benchPeriods() {
    const QDate monthStart = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDate lastMonth = monthStart.addMonths(-1);
    const auto at = [](QDate d) { return QDateTime(d, QTime(0, 0)); };
    // For today's month M, every end is at 00:00 of its last day. 1 mês runs from the 1st to the
    // last day of M−1, 12 meses from the 1st of M−12 to the last day of M−1, and 15 a 20 from the
    // 15th of M−2 to the 20th of M−1.
    return {
        {"1 mês", at(lastMonth), at(monthStart.addDays(-1))},
        {"12 meses", at(monthStart.addMonths(-12)), at(monthStart.addDays(-1))},
        {"15 a 20", at(lastMonth.addMonths(-1).addDays(14)), at(lastMonth.addDays(19))},
    };
}

int reportingErrors(QTextStream& out, const std::function<void()>& body) {
    try {
        body();
    } catch (const pdb::DbError& e) {
        // Standard output is flushed before the message, so lines already written come out ahead
        // of it. DbError is caught first so that its own message text is printed.
        out.flush();
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace bench

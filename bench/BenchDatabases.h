#pragma once
// The demo databases the benchmarks measure, made once and reused: SQLite folders under
// $DRE_BENCH_DIR (default /tmp/dre-bench) and PostgreSQL databases on the server of DRE_BENCH_PG
// or DRE_TEST_PG (a URI where the benchmark may create databases).

#include <QDateTime>
#include <QString>
#include <QTextStream>
#include <functional>
#include <vector>

#include "platform/db/Connection.h"

namespace bench {

QString adminUri();  // empty: no PostgreSQL to measure
QString benchDir();
QString pgUri(const QString& database);

struct Target {
    pdb::Engine engine;
    QString name;  // folder or database name
    QString uri() const;
    QString engineName() const;
};

// The engines named (sqlite, pg) that can be measured; PostgreSQL is skipped, saying so on
// standard output, when no server is given.
std::vector<pdb::Engine> chosenEngines(const QStringList& names);
// "10,100" as numbers.
QList<int> intList(const QString& text);

// The demo database of a scale (with a suffix for variants).
Target targetFor(pdb::Engine engine, int scale, const QString& suffix = {});
bool pgDatabaseExists(const QString& name);
// Whether the target holds a finished demo database (the generator commits all or nothing).
bool holdsDemoData(const Target& t);
// Statistics for the planner, as after a bulk load.
void analyze(const Target& t);
// Creates the demo database of scale at t unless it is there, telling so on standard output.
void ensureDemo(const Target& t, int scale);

// The periods the figures are timed over: the last whole month, the twelve before today's month,
// and one from the middle of a month to the middle of the next (the 15th to the 20th).
struct Period {
    const char* label;
    QDateTime start, end;
};
std::vector<Period> benchPeriods();

// Runs a benchmark's body: 0, or 1 with the database's or the run's message on stderr.
int reportingErrors(QTextStream& out, const std::function<void()>& body);

}  // namespace bench

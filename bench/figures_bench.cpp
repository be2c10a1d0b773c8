// How long the income statement's figures take on demo databases of scales 1, 10 and 100, on
// SQLite and (with DRE_BENCH_PG or DRE_TEST_PG, a server URI where it may create databases)
// PostgreSQL: the whole chain, each statement alone, and the floor, one plain aggregate over
// the base rows the report must read, also extended by the period's ledger, receipts and
// payments. Then a month for each material type, and the growth when only the history before
// the period doubles. The databases are kept under $DRE_BENCH_DIR (default /tmp/dre-bench) and
// reused.
//
// With --plans 1, the engine's plan of each statement that reads the books and of the floor;
// with --plans 2, on PostgreSQL, the plan as run, with its times and rows; with --plans 3, on
// PostgreSQL, only the server's planning and execution times of each, and its planning time in
// a fresh session.
//
// --periods 1,3 measures only those of the three periods (one month, twelve months, mid-month),
// without the extra lines. --dump DIR writes each statement of the run, as the run gave it for
// the period, to DIR; --sql FILE,... then times such files (or parts cut from them) instead of
// the bench: each read to its row count with the period's parameters, in a session with the
// run's lists.
//
// figures_bench [--scales 1,10,100] [--engines sqlite,pg] [--reps N] [--history-scale N]
//               [--plans 1|2|3] [--periods 1,2,3] [--dump DIR] [--sql FILE,...]

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "bench/BenchDatabases.h"
#include "bench/Floor.h"
#include "bench/Timing.h"
#include "erp/DemoData.h"
#include "erp/SqliteRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "report/IncomeStatementData.h"
#include "report/IncomeStatementSql.h"

namespace {

QTextStream out(stdout);

using bench::adminUri;
using bench::analyze;
using bench::benchDir;
using bench::ensureDemo;
using bench::holdsDemoData;
using bench::Period;
using bench::pgDatabaseExists;
using bench::pgUri;
using bench::Target;
using bench::targetFor;

// ---- History doubling ------------------------------------------------------------------------

// The history before the period, copied five years further back under new keys, so that only
// rows the report never reads are added.
struct Copy {
    const char* table;
    const char* key;
    std::vector<const char*> dates;  // shifted back; the first one selects the rows
    const char* parent = nullptr;    // child rows: the parent's table, key column and its date
    const char* parentKey = nullptr;
    const char* parentDate = nullptr;
};

const Copy kHistory[] = {
    {"norva_ven.item_faturamento", "sequencial_item_faturamento", {"data_faturamento"}},
    {"norva_mat.movimento_estoque", "sequencial_movimento", {"data"}},
    {"norva_mat.nota_entrada", "sequencial_nota_entrada", {"data_entrada"}},
    {"norva_mat.item_entrada",
     "sequencial_item_entrada",
     {},
     "norva_mat.nota_entrada",
     "sequencial_nota_entrada",
     "data_entrada"},
    {"norva_fin.titulo_receber", "sequencial_titulo_receber", {"data_emissao", "data_vencimento"}},
    {"norva_fin.recebimento_titulo",
     "sequencial_recebimento",
     {"data"},
     "norva_fin.titulo_receber",
     "sequencial_titulo_receber",
     "data_emissao"},
    {"norva_fin.titulo_pagar",
     "sequencial_titulo_pagar",
     {"data_emissao", "data_vencimento", "data_criacao"}},
    {"norva_fin.pagamento_titulo",
     "sequencial_pagamento",
     {"data"},
     "norva_fin.titulo_pagar",
     "sequencial_titulo_pagar",
     "data_emissao"},
};
constexpr int kShiftDays = 1827;

QStringList columnsOf(pdb::Connection& c, const Target& t, const QString& table) {
    const QString schema = table.section(u'.', 0, 0), name = table.section(u'.', 1, 1);
    const auto r =
        t.engine == pdb::Engine::SQLite
            ? c.executeNative(
                  QStringLiteral("select name from %1.pragma_table_info('%2')").arg(schema, name),
                  {})
            : c.executeNative(QStringLiteral("select column_name from "
                                             "information_schema.columns where "
                                             "table_schema = '%1' and table_name = '%2' "
                                             "order by ordinal_position")
                                  .arg(schema, name),
                              {});
    QStringList columns;
    for (const auto& row : r.rows) columns << row.at(0).toString();
    return columns;
}

qint64 maxKey(pdb::Connection& c, const QString& table, const QString& key) {
    const auto r = c.execute(QStringLiteral("select nvl(max(%1),0) from %2").arg(key, table));
    return qint64(r.rows.at(0).at(0).toDouble());
}

void doubleHistory(const Target& t, const QDateTime& periodStart) {
    auto c = pdb::Connection::open(t.uri());
    const bool sqlite = t.engine == pdb::Engine::SQLite;
    auto shifted = [&](const QString& column) {
        return sqlite ? QStringLiteral("%1 - %2").arg(column).arg(kShiftDays)
                      : QStringLiteral("%1 - interval '%2 days'").arg(column).arg(kShiftDays);
    };
    std::map<QString, qint64> offsets;
    for (const Copy& copy : kHistory)
        offsets[QString::fromLatin1(copy.table)] =
            maxKey(*c, QString::fromLatin1(copy.table), QString::fromLatin1(copy.key));
    c->executeNative(QStringLiteral("begin"), {});
    for (const Copy& copy : kHistory) {
        const QString table = QString::fromLatin1(copy.table);
        QStringList select;
        const QStringList columns = columnsOf(*c, t, table);
        for (const QString& col : columns) {
            QString expr = QStringLiteral("x.") + col;
            if (col == QLatin1String(copy.key))
                expr = QStringLiteral("x.%1 + %2").arg(col).arg(offsets[table]);
            else if (copy.parent && col == QLatin1String(copy.parentKey))
                expr = QStringLiteral("x.%1 + %2")
                           .arg(col)
                           .arg(offsets[QString::fromLatin1(copy.parent)]);
            else if (std::find_if(copy.dates.begin(), copy.dates.end(), [&](const char* d) {
                         return col == QLatin1String(d);
                     }) != copy.dates.end())
                expr = shifted(QStringLiteral("x.") + col);
            select << expr;
        }
        QString where;
        if (copy.parent)
            where = QStringLiteral("x.%1 in (select p.%1 from %2 p where p.%3 < :inicio)")
                        .arg(QLatin1String(copy.parentKey), QLatin1String(copy.parent),
                             QLatin1String(copy.parentDate));
        else
            where = QStringLiteral("x.%1 < :inicio").arg(QLatin1String(copy.dates.front()));
        // Only original rows are copied: the new ones have keys above the offset.
        where += QStringLiteral(" and x.%1 <= %2").arg(QLatin1String(copy.key)).arg(offsets[table]);
        // Latest first: each movement copied then lies before every other of its key, so the
        // closing's trigger sets one month's row for it rather than the months up to the next.
        c->executeNative(
            QStringLiteral("insert into %1 (%2) select %3 from %1 x where %4 order "
                           "by x.%5 desc")
                .arg(table, columns.join(u','), select.join(u','), where, QLatin1String(copy.key)),
            {{QStringLiteral("inicio"),
              sqlite ? pdb::ParamValue::fromFloat(pdb::toDayCount(periodStart))
                     : pdb::ParamValue::fromDateTime(periodStart)}});
    }
    c->executeNative(QStringLiteral("commit"), {});
}

void copySqliteFolder(const Target& original, const Target& copy) {
    const QDir from(benchDir() + u'/' + original.name);
    QDir to(benchDir() + u'/' + copy.name);
    to.removeRecursively();
    QDir().mkpath(to.path());
    for (const QString& f : from.entryList({QStringLiteral("*.db")}, QDir::Files))
        QFile::copy(from.filePath(f), to.filePath(f));
}

// A copy of a SQLite demo database without the planner's statistics, as a bulk load leaves
// one before anything analyses it. (A PostgreSQL server gathers its own as soon as the load
// ends, so there is no such case there.)
void ensureWithoutStatistics(const Target& original, const Target& copy) {
    if (holdsDemoData(copy)) return;
    copySqliteFolder(original, copy);
    auto c = pdb::Connection::open(copy.uri());
    for (const char* schema :
         {"norva", "norva_fis", "norva_mat", "norva_ven", "norva_fin", "norva_ger"}) {
        const QString stats = QStringLiteral("%1.sqlite_stat1").arg(QLatin1String(schema));
        if (!c->executeNative(QStringLiteral("select name from %1.sqlite_master where name = "
                                             "'sqlite_stat1'")
                                  .arg(QLatin1String(schema)),
                              {})
                 .rows.empty())
            c->executeNative(QStringLiteral("delete from ") + stats, {});
    }
}

void ensureDoubledHistory(const Target& original, const Target& copy, const QDateTime& start) {
    if (holdsDemoData(copy)) return;
    out << "  copying " << original.name << " with twice the history...\n";
    out.flush();
    if (original.engine == pdb::Engine::SQLite) {
        copySqliteFolder(original, copy);
    } else {
        auto admin = pdb::Connection::open(adminUri());
        admin->executeNative(QStringLiteral("drop database if exists %1").arg(copy.name), {});
        admin->executeNative(
            QStringLiteral("create database %1 template %2").arg(copy.name, original.name), {});
    }
    doubleHistory(copy, start);
    analyze(copy);
}

// ---- Memory ----------------------------------------------------------------------------------

long peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

const char* const kWarehousesSql = R"SQL(select a.codigo_almoxarifado, a.nome
  from NORVA_MAT.ALMOXARIFADO a
 where NORVA.PERMISSAO_EMPRESA(a.codigo_empresa) = 1
   and a.ativo = 1
   and a.codigo_empresa = decode(nvl(:codigo_empresa,0),0,a.codigo_empresa,:codigo_empresa)
 order by a.codigo_almoxarifado)SQL";

QString ms(double v) {
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

struct Measure {
    double chain = 0, floor = 0, extendedFloor = 0, completeFloor = 0;
    double chainCpu = 0, extendedFloorCpu = 0;
    std::vector<double> statements;  // warehouses, then the six data sets (processor time on
                                     // SQLite, elapsed time on PostgreSQL)
    qint64 floorRows = 0;
    int groups = 0;
};

// The engine's own plan of a statement of the module's dialect, as it runs it with params.
int planDetail = 0;
int planReps = 5;

// The "Planning Time" and "Execution Time" lines of a PostgreSQL EXPLAIN with SUMMARY, in ms.
std::pair<double, double> serverTimes(const pdb::ResultSet& r) {
    double planning = 0, execution = 0;
    for (const auto& row : r.rows) {
        const QString line = row.at(0).toString();
        const double ms = line.section(u':', 1).remove(QStringLiteral("ms")).trimmed().toDouble();
        if (line.startsWith(QLatin1String("Planning Time"))) planning += ms;
        if (line.startsWith(QLatin1String("Execution Time"))) execution += ms;
    }
    return {planning, execution};
}

QString minMedian(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return QStringLiteral("min %1 med %2")
        .arg(v.front(), 0, 'f', 1)
        .arg(v[v.size() / 2], 0, 'f', 1);
}

// The processor time the server process of a session has used, in ms: on a shared machine it
// stretches far less with the load than the elapsed time does (the server runs here).
double backendCpuMs(pdb::Connection& c) {
    static std::map<pdb::Connection*, QString> files;
    QString& file = files[&c];
    if (file.isEmpty())
        file = QStringLiteral("/proc/%1/schedstat")
                   .arg(c.executeNative(QStringLiteral("select pg_backend_pid()"), {})
                            .rows.at(0)
                            .at(0)
                            .toString());
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 0).toDouble() / 1e6;
}

// With --plans 3, on PostgreSQL: each statement's planning time in a fresh session, whose
// catalog caches are cold as the first run of a `dre figures` finds them, its planning and
// execution times as the server reports them (no per-node timing), and the server process's
// processor time for a whole run of it.
void printServerTimes(pdb::Connection& c, const QString& uri, const char* name, const QString& sql,
                      const pdb::ParamMap& params) {
    std::vector<double> fresh, planning, execution, cpu;
    const QStringList natives = pdb::adaptStatement(sql, c.engine());
    for (int i = 0; i < planReps; ++i) {
        auto session = pdb::Connection::open(uri);
        double p = 0;
        for (const QString& native : natives)
            p += serverTimes(
                     session->executeNative(QStringLiteral("explain (summary) ") + native, params))
                     .first;
        fresh.push_back(p);
        std::pair<double, double> t{0, 0};
        for (const QString& native : natives) {
            const auto one = serverTimes(c.executeNative(
                QStringLiteral("explain (analyze, timing off, summary) ") + native, params));
            t.first += one.first, t.second += one.second;
        }
        planning.push_back(t.first);
        execution.push_back(t.second);
        const double before = backendCpuMs(c);
        for (const QString& native : natives) c.executeNative(native, params);
        cpu.push_back(backendCpuMs(c) - before);
    }
    out << "  " << name << ": planejamento em sessão nova " << minMedian(fresh) << ", planejamento "
        << minMedian(planning) << ", execução " << minMedian(execution) << ", cpu do servidor "
        << minMedian(cpu) << " ms (carga " << bench::loadAverage() << ")\n";
    out.flush();
}

void printPlan(pdb::Connection& c, const QString& uri, const char* name, const QString& sql,
               const pdb::ParamMap& params) {
    if (planDetail > 2) {
        if (c.engine() == pdb::Engine::PostgreSQL) printServerTimes(c, uri, name, sql, params);
        return;
    }
    out << "  plano de " << name << ":\n";
    for (const QString& native : pdb::adaptStatement(sql, c.engine())) {
        const bool sqlite = c.engine() == pdb::Engine::SQLite;
        const auto r = c.executeNative((sqlite           ? QStringLiteral("explain query plan ")
                                        : planDetail > 1 ? QStringLiteral("explain analyze ")
                                                         : QStringLiteral("explain ")) +
                                           native,
                                       params);
        for (const auto& row : r.rows)
            out << "    " << (sqlite ? row.at(3).toString() : row.at(0).toString()) << "\n";
    }
    out.flush();
}

// The values a run binds for the bench's company and period, as the engine takes them.
pdb::ParamMap periodParams(pdb::Engine engine, const Period& period, double company) {
    const bool sqlite = engine == pdb::Engine::SQLite;
    const auto date = [&](const QDateTime& d) {
        return sqlite ? pdb::ParamValue::fromFloat(pdb::toDayCount(d))
                      : pdb::ParamValue::fromDateTime(d);
    };
    return {{"data_inicial", date(period.start)},
            {"data_final", date(period.end)},
            {"data_base", date(period.end)},
            {"codigo_empresa", pdb::ParamValue::fromFloat(company)},
            {"codigo_empresa_local", pdb::ParamValue::fromFloat(0)},
            {"codigo_familia", pdb::ParamValue::fromFloat(0)},
            {"codigo_grupo", pdb::ParamValue::fromFloat(0)},
            {"codigo_empenho", pdb::ParamValue::fromFloat(0)},
            {"tipo", pdb::ParamValue::fromText(QStringLiteral("T"))},
            {"tipo_data", pdb::ParamValue::fromText(QStringLiteral("V"))}};
}

// Whether a run of the period reaches its titles by key (see report::TitleReach).
bool byKey(const Period& period) {
    return report::titleReachFor(period.start.date(), period.end.date()) ==
           report::TitleReach::ByKey;
}

// The statements of a run, by name, with the text the run gave them for its period.
std::vector<std::pair<const char*, QString>> runStatements(report::IncomeStatementData& data) {
    return {{"relatorio", data.Qr_Relatorio.sql().join(u'\n')},
            {"recebimentos", data.Qr_Recebimentos.sql().join(u'\n')},
            {"pagamentos", data.Qr_Pagamento.sql().join(u'\n')},
            {"despesas", data.Qr_DespesaContabil.sql().join(u'\n')}};
}

void printPlans(pdb::Connection& c, const QString& uri, const pdb::ParamMap& params,
                const Period& period, report::IncomeStatementData& data) {
    for (const auto& [name, sql] : runStatements(data)) printPlan(c, uri, name, sql, params);
    printPlan(c, uri, "piso estendido", bench::floorSql(bench::FloorKind::Extended), params);
    if (byKey(period))
        printPlan(c, uri, "piso completo", bench::floorSql(bench::FloorKind::Complete), params);
}

// With --dump DIR: each statement of the run as it ran, in the module's dialect, to be cut into
// parts and timed with --sql.
QString dumpDir;

void dumpStatements(const Target& t, const Period& period, report::IncomeStatementData& data) {
    QDir().mkpath(dumpDir);
    const QString prefix =
        QStringLiteral("%1-%2-").arg(t.name, QString::fromUtf8(period.label).replace(u' ', u'_'));
    for (const auto& [name, sql] : runStatements(data)) {
        QFile f(QDir(dumpDir).filePath(prefix + QLatin1String(name) + QStringLiteral(".sql")));
        if (f.open(QIODevice::WriteOnly)) f.write(sql.toUtf8());
    }
}

// The company's warehouses, as the window lists them.
QList<int> companyWarehouses(double company) {
    pdb::Query warehouses;
    warehouses.setSql(QString::fromUtf8(kWarehousesSql));
    warehouses.paramByName(QStringLiteral("codigo_empresa")).setFloat(company);
    warehouses.open();
    QList<int> codes;
    for (warehouses.first(); !warehouses.eof(); warehouses.next())
        codes << int(warehouses.field(0).asInteger());
    return codes;
}

// The lists that a run writes in its session before it opens: the warehouses, the rest empty.
void writeRunLists(const QList<int>& warehouses) {
    report::writeInList(report::kWarehouses, warehouses);
    for (int key :
         {report::kExcludedAccounts, report::kExcludedGroups, report::kPurchaseCategories})
        report::writeInList(key, {});
}

// With --sql FILE,...: each file's statement (the module's dialect, parameters by name) read to
// its row count in the run's session, timed as the bench times the chain's statements. The files
// run interleaved, so that two forms of a statement meet the machine's slow spells alike.
void timeStatementFiles(const Target& t, int scale, const Period& period, int reps,
                        const QStringList& files) {
    auto connection = pdb::Connection::open(t.uri());
    pdb::Database database(pdb::kDataBase);
    database.adopt(connection.get());
    constexpr double kCompany = 1;
    writeRunLists(companyWarehouses(kCompany));
    const pdb::ParamMap params = periodParams(t.engine, period, kCompany);
    std::vector<qint64> rows(size_t(files.size()));
    std::vector<std::function<void()>> cases;
    for (const QString& name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(name.toStdString() + ": não foi lido");
        const QStringList natives =
            pdb::adaptStatement(QStringLiteral("select count(*) from (") +
                                    QString::fromUtf8(f.readAll()) + QStringLiteral(") linhas"),
                                t.engine);
        cases.push_back([&, natives, n = &rows[cases.size()]] {
            for (const QString& native : natives)
                *n = connection->executeNative(native, params).rows.at(0).at(0).toLongLong();
        });
    }
    const std::vector<bench::Timing> times = bench::timeInterleaved(reps, cases);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const bench::Timing& time = times[size_t(i)];
        out << QStringLiteral("%1 %2 %3 %4: %5 linhas, %6 ms (cpu %7 ms, mínimo %8 ms)\n")
                   .arg(t.engineName(), -10)
                   .arg(scale, 4)
                   .arg(QString::fromUtf8(period.label), -9)
                   .arg(files[i])
                   .arg(rows[size_t(i)])
                   .arg(ms(time.medianWallMs), ms(time.medianCpuMs), ms(time.minWallMs));
        out.flush();
    }
}

// type: the material type the run asks for; the bench's figures are for 'T' (every group).
Measure measure(const Target& t, const Period& period, int reps, bool plans = false,
                const QString& type = QStringLiteral("T")) {
    auto connection = pdb::Connection::open(t.uri());
    pdb::Database database(pdb::kDataBase);
    database.adopt(connection.get());
    constexpr double kCompany = 1;

    Measure m;
    const bool inProcess = t.engine == pdb::Engine::SQLite;
    const auto statementMs = [&](const std::function<void()>& run) {
        const bench::Timing t = bench::timeRuns(reps, run);
        return inProcess ? t.medianCpuMs : t.medianWallMs;
    };
    QList<int> warehouses;
    m.statements.push_back(statementMs([&] { warehouses = companyWarehouses(kCompany); }));
    writeRunLists(warehouses);

    report::IncomeStatementData data;
    data.choices.dataBase = period.end;
    report::MovementParams params;
    params.codigoEmpresa = kCompany;
    params.dataInicial = period.start;
    params.dataFinal = period.end;
    params.tipo = type;
    const bench::Timing whole = bench::timeRuns(reps, [&] { data.openRelatorio(params); });
    m.chain = whole.medianWallMs;
    m.chainCpu = whole.medianCpuMs;
    m.groups = data.Qr_Relatorio.recordCount();
    if (plans)
        printPlans(*connection, t.uri(), periodParams(t.engine, period, kCompany), period, data);
    if (!dumpDir.isEmpty()) dumpStatements(t, period, data);

    auto chain = std::move(data.Qr_Relatorio.afterOpen);
    m.statements.push_back(statementMs([&] { data.Qr_Relatorio.open(); }));
    data.Qr_Relatorio.afterOpen = std::move(chain);
    for (pdb::Query* q : {&data.Qr_Recebimentos, &data.Qr_Pagamento, &data.Qr_DespesaContabil,
                          &data.Qr_LucroBrutoAtualizado, &data.Qr_LucroLiquido})
        m.statements.push_back(statementMs([&] { q->open(); }));

    // The complete floor reads by key, as the statements do up to six months; over longer
    // periods they join, and a floor by key would measure its own plan.
    std::vector<bench::FloorKind> kinds = {bench::FloorKind::Base, bench::FloorKind::Extended};
    if (byKey(period)) kinds.push_back(bench::FloorKind::Complete);
    for (const bench::FloorKind kind : kinds) {
        pdb::Query floor;
        floor.setSql(bench::floorSql(kind));
        floor.paramByName(QStringLiteral("data_inicial")).setDateTime(period.start);
        floor.paramByName(QStringLiteral("data_final")).setDateTime(period.end);
        floor.paramByName(QStringLiteral("codigo_empresa")).setFloat(kCompany);
        if (kind == bench::FloorKind::Complete)
            floor.paramByName(QStringLiteral("data_base")).setDateTime(period.end);
        const bench::Timing t = bench::timeRuns(reps, [&] { floor.open(); });
        switch (kind) {
            case bench::FloorKind::Base:
                m.floor = t.medianWallMs;
                m.floorRows = floor.field(0).asInteger();
                break;
            case bench::FloorKind::Extended:
                m.extendedFloor = t.medianWallMs;
                m.extendedFloorCpu = t.medianCpuMs;
                break;
            case bench::FloorKind::Complete:
                m.completeFloor = t.medianWallMs;
                break;
        }
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    erp::registerSqliteRoutines();
    QList<int> scales = {1, 10, 100};
    QStringList engines = {QStringLiteral("sqlite"), QStringLiteral("pg")};
    int reps = 3;
    int historyScale = 10;
    bool plans = false;
    QList<int> chosenPeriods;  // 1-based, in benchPeriods' order; empty for all
    QStringList statementFiles;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--scales"))
            scales = bench::intList(args[i + 1]);
        else if (args[i] == QLatin1String("--engines"))
            engines = args[i + 1].split(u',');
        else if (args[i] == QLatin1String("--reps"))
            reps = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--history-scale"))
            historyScale = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--plans"))
            plans = (planDetail = args[i + 1].toInt()) > 0;
        else if (args[i] == QLatin1String("--periods"))
            chosenPeriods = bench::intList(args[i + 1]);
        else if (args[i] == QLatin1String("--dump"))
            dumpDir = args[i + 1];
        else if (args[i] == QLatin1String("--sql"))
            statementFiles = args[i + 1].split(u',');
    }
    planReps = reps;
    const std::vector<pdb::Engine> chosen = bench::chosenEngines(engines);

    std::vector<bench::Period> periods;
    const std::vector<bench::Period> all = bench::benchPeriods();
    for (size_t i = 0; i < all.size(); ++i)
        if (chosenPeriods.isEmpty() || chosenPeriods.contains(int(i) + 1))
            periods.push_back(all[i]);
    if (periods.empty()) {
        out << "--periods: escolha entre 1 e " << all.size() << "\n";
        return 2;
    }

    if (!statementFiles.isEmpty())
        return bench::reportingErrors(out, [&] {
            for (pdb::Engine engine : chosen)
                for (int scale : scales) {
                    const Target t = targetFor(engine, scale);
                    ensureDemo(t, scale);
                    for (const Period& p : periods)
                        timeStatementFiles(t, scale, p, reps, statementFiles);
                }
        });

    return bench::reportingErrors(out, [&] {
        out << "Tempos em ms (mediana de " << reps
            << "); linhas-base = linhas lidas pelo piso; piso+ = piso estendido (com os "
               "movimentos de estoque, recebimentos e pagamentos do período); piso c = piso "
               "completo (cada linha que as figuras leem, pelas junções e chaves dos comandos, "
               "sem agrupar nem calcular); de almox a "
               "lliq, cada comando só: tempo de processador no SQLite, decorrido no "
               "PostgreSQL\n";
        out << QStringLiteral(
                   "%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15 %16 %17 %18 %19\n")
                   .arg(QStringLiteral("motor"), -10)
                   .arg(QStringLiteral("esc"), 4)
                   .arg(QStringLiteral("período"), -9)
                   .arg(QStringLiteral("linhas-base"), 11)
                   .arg(QStringLiteral("grupos"), 6)
                   .arg(QStringLiteral("cadeia"), 8)
                   .arg(QStringLiteral("piso"), 8)
                   .arg(QStringLiteral("razão"), 6)
                   .arg(QStringLiteral("piso+"), 8)
                   .arg(QStringLiteral("razão+"), 6)
                   .arg(QStringLiteral("piso c"), 8)
                   .arg(QStringLiteral("razão c"), 7)
                   .arg(QStringLiteral("almox"), 7)
                   .arg(QStringLiteral("relat"), 8)
                   .arg(QStringLiteral("receb"), 7)
                   .arg(QStringLiteral("pagto"), 7)
                   .arg(QStringLiteral("desp"), 7)
                   .arg(QStringLiteral("lbatu"), 6)
                   .arg(QStringLiteral("lliq"), 6);
        for (pdb::Engine engine : chosen) {
            for (int scale : scales) {
                const Target t = targetFor(engine, scale);
                ensureDemo(t, scale);
                for (const Period& p : periods) {
                    const Measure m = measure(t, p, reps, plans);
                    QString line =
                        QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
                            .arg(t.engineName(), -10)
                            .arg(scale, 4)
                            .arg(QString::fromUtf8(p.label), -9)
                            .arg(m.floorRows, 11)
                            .arg(m.groups, 6)
                            .arg(ms(m.chain), 8)
                            .arg(ms(m.floor), 8)
                            .arg(QString::number(m.chain / m.floor, 'f', 1), 6)
                            .arg(ms(m.extendedFloor), 8)
                            .arg(QString::number(m.chain / m.extendedFloor, 'f', 1), 6)
                            .arg(m.completeFloor > 0 ? ms(m.completeFloor) : QStringLiteral("-"), 8)
                            .arg(m.completeFloor > 0
                                     ? QString::number(m.chain / m.completeFloor, 'f', 1)
                                     : QStringLiteral("-"),
                                 7);
                    const int widths[] = {7, 8, 7, 7, 7, 6, 6};
                    for (size_t i = 0; i < m.statements.size(); ++i)
                        line += u' ' + QStringLiteral("%1").arg(ms(m.statements[i]), widths[i]);
                    if (engine == pdb::Engine::SQLite)
                        line += QStringLiteral("   cpu: cadeia %1 piso+ %2 razão %3")
                                    .arg(ms(m.chainCpu), ms(m.extendedFloorCpu),
                                         QString::number(m.chainCpu / m.extendedFloorCpu, 'f', 1));
                    out << line << "   (pico RSS " << peakRssMb() << " MB, carga "
                        << bench::loadAverage() << ")\n";
                    out.flush();
                }
            }
            // The extra lines, for the whole bench only: they measure a month and mid-month.
            if (!chosenPeriods.isEmpty()) continue;
            const Period& month = all[0];
            const Period& midMonth = all[2];
            if (engine == pdb::Engine::SQLite) {
                // The mid-month period on the largest scale, with and without statistics.
                const Target analysed = targetFor(engine, scales.back());
                const Target bare = targetFor(engine, scales.back(), QStringLiteral("_sem_estat"));
                ensureWithoutStatistics(analysed, bare);
                const Measure with = measure(analysed, midMonth, reps);
                const Measure without = measure(bare, midMonth, reps, plans);
                out << "Sem estatísticas, " << analysed.engineName() << " escala " << scales.back()
                    << ", 15 a 20: cadeia " << ms(with.chain) << " -> " << ms(without.chain)
                    << " ms (" << QString::number(without.chain / with.chain, 'f', 2) << "x), cpu "
                    << ms(with.chainCpu) << " -> " << ms(without.chainCpu) << " ms ("
                    << QString::number(without.chainCpu / with.chainCpu, 'f', 2) << "x), carga "
                    << bench::loadAverage() << "\n";
                out.flush();
            }
            {
                // A product type filters groups by their materials: the same month with each
                // type, so that a filter read once per row shows here.
                const Target t = targetFor(engine, scales.back());
                out << "Tipos de material, " << t.engineName() << " escala " << scales.back()
                    << ", 1 mês: cadeia";
                for (const char* type : {"T", "P", "M"})
                    out << ' ' << type << ' '
                        << ms(measure(t, month, reps, false, QString::fromLatin1(type)).chain);
                out << " ms, carga " << bench::loadAverage() << "\n";
                out.flush();
            }
            if (historyScale > 0) {
                const Target original = targetFor(engine, historyScale);
                const Target doubled = targetFor(engine, historyScale, QStringLiteral("_h2"));
                ensureDemo(original, historyScale);
                ensureDoubledHistory(original, doubled, month.start);
                // In alternate rounds, each the median of three chains in a fresh session: a
                // slow spell of the machine (runs minutes apart differ by up to 1.5x) then meets
                // both books alike.
                std::vector<double> before, after;
                for (int round = 0; round < reps; ++round) {
                    before.push_back(measure(original, month, 3).chain);
                    after.push_back(measure(doubled, month, 3).chain);
                }
                const double b = bench::summarise(before, before).medianWallMs;
                const double a = bench::summarise(after, after).medianWallMs;
                out << "Histórico dobrado, " << original.engineName() << " escala " << historyScale
                    << ", 1 mês (rodadas alternadas): cadeia " << ms(b) << " -> " << ms(a)
                    << " ms (" << QString::number((a / b - 1) * 100, 'f', 1) << " %), carga "
                    << bench::loadAverage() << "\n";
                out.flush();
            }
        }
    });
}

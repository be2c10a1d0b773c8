// The whole process against the floor, as a user meets it: `dre figures --json` for a period,
// against `dre sql` reading the extended floor's rows for the same period, each a fresh process
// on the demo database (as `dre demo-db` leaves it, analysed), runs interleaved. Prints the
// minimum and median of the elapsed time and of the child's processor time, and their ratio.
//
// process_bench --dre PATH [--scales 10,100] [--engines sqlite,pg] [--reps N]

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <functional>
#include <stdexcept>

#include "bench/BenchDatabases.h"
#include "bench/Floor.h"
#include "bench/Timing.h"

namespace {

// The single stream for results, progress and the usage message.
QTextStream out(stdout);

// Runs a program to its end, its output discarded; a failure ends the benchmark.
void runToEnd(const QString& program, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    // A run fails if it could not finish (for instance, never started), ended abnormally or
    // returned a non-zero code; standard error is not redirected, so its text goes into the
    // exception message.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error((program + u' ' + args.join(u' ') + QStringLiteral(": ") +
                                  QString::fromLocal8Bit(p.readAllStandardError()))
                                     .toStdString());
}

// Each command runs reps times, interleaved; the processor time is the child's.
std::vector<bench::Timing> timeCommands(int reps, const QString& program,
                                        const std::vector<QStringList>& commands) {
    // Each case copies its own args because the loop variable refers into commands; program is
    // captured by reference, which holds only because timeInterleaved finishes before this
    // function returns.
    std::vector<std::function<void()>> cases;
    for (const QStringList& args : commands)
        cases.push_back([&, args] { runToEnd(program, args); });
    // One Timing per command, in the order of commands.
    return bench::timeInterleaved(reps, cases);
}

// Formats a date as dd/MM/yyyy; for example, 31 March 2025 becomes 31/03/2025, the form both
// commands receive.
QString day(const QDateTime& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dre;
    QList<int> scales = {10, 100};
    QStringList engines = {QStringLiteral("sqlite"), QStringLiteral("pg")};
    int reps = 5;
    const QStringList args = app.arguments();
    // Arguments are read in flag-value pairs; an unknown flag is skipped together with its value,
    // and a trailing flag without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--dre"))
            dre = args[i + 1];
        else if (args[i] == QLatin1String("--scales")) {
            // The defaults are cleared so that --scales replaces them; empty parts are skipped, so
            // 10,,100 gives 10 and 100, while a non-numeric part becomes 0.
            scales.clear();
            for (const QString& s : args[i + 1].split(u',', Qt::SkipEmptyParts))
                scales << s.toInt();
        } else if (args[i] == QLatin1String("--engines"))
            engines = args[i + 1].split(u',');
        else if (args[i] == QLatin1String("--reps"))
            reps = std::max(1, args[i + 1].toInt());
    }
    // Without --dre there is nothing to run, so the usage is printed and the exit code is 2.
    if (dre.isEmpty()) {
        out << "uso: process_bench --dre CAMINHO [--scales 10,100] [--engines sqlite,pg] "
               "[--reps N]\n";
        return 2;
    }
    const std::vector<pdb::Engine> chosen = bench::chosenEngines(engines);
    // The floor statement is built once and reused for every engine, scale and period.
    const QString floor =
        bench::floorSql(bench::FloorKind::Extended, bench::FloorWarehouses::OfCompany);
    return bench::reportingErrors(out, [&] {
        bench::printLoad();
        out << "Processo inteiro, mediana de " << reps
            << " (mínimo): dre figures --json contra dre sql no piso estendido\n";
        for (pdb::Engine engine : chosen)
            for (int scale : scales) {
                const bench::Target t = bench::targetFor(engine, scale);
                bench::ensureDemo(t, scale);
                for (const bench::Period& p : bench::benchPeriods()) {
                    // The figures run uses company 1, the period's start and end, and the period
                    // end as its base date.
                    const QStringList figures{QStringLiteral("figures"),
                                              QStringLiteral("--db"),
                                              t.uri(),
                                              QStringLiteral("--empresa"),
                                              QStringLiteral("1"),
                                              QStringLiteral("--inicio"),
                                              day(p.start),
                                              QStringLiteral("--fim"),
                                              day(p.end),
                                              QStringLiteral("--data-base"),
                                              day(p.end),
                                              QStringLiteral("--tipo"),
                                              QStringLiteral("T"),
                                              QStringLiteral("--json")};
                    // The floor rows get the same period and company as named parameters, with the
                    // statement itself as the last argument.
                    const QStringList floorRows{QStringLiteral("sql"),
                                                QStringLiteral("--db"),
                                                t.uri(),
                                                QStringLiteral("--param"),
                                                QStringLiteral("data_inicial=") + day(p.start),
                                                QStringLiteral("--param"),
                                                QStringLiteral("data_final=") + day(p.end),
                                                QStringLiteral("--param"),
                                                QStringLiteral("codigo_empresa=1"),
                                                floor};
                    // The two commands alternate within the reps, so load changes fall on both
                    // alike; timings[0] is figures and timings[1] the floor.
                    const auto timings = timeCommands(reps, dre, {figures, floorRows});
                    const bench::Timing& whole = timings[0];
                    const bench::Timing& base = timings[1];
                    // Both ratios are median over median; for example, 300 ms against 120 ms
                    // prints 2.50. A width of -10 left-aligns the engine name, and 4 right-aligns
                    // the scale.
                    out << QStringLiteral(
                               "%1 %2 %3 figures %4 (%5) ms, piso %6 (%7) ms, razão %8; cpu "
                               "%9 / %10 ms, razão %11   (carga %12)\n")
                               .arg(t.engineName(), -10)
                               .arg(scale, 4)
                               .arg(QString::fromUtf8(p.label), -9)
                               .arg(whole.medianWallMs, 0, 'f', 0)
                               .arg(whole.minWallMs, 0, 'f', 0)
                               .arg(base.medianWallMs, 0, 'f', 0)
                               .arg(base.minWallMs, 0, 'f', 0)
                               .arg(whole.medianWallMs / base.medianWallMs, 0, 'f', 2)
                               .arg(whole.medianCpuMs, 0, 'f', 0)
                               .arg(base.medianCpuMs, 0, 'f', 0)
                               .arg(whole.medianCpuMs / base.medianCpuMs, 0, 'f', 2)
                               .arg(bench::loadAverage());
                    // Flushed after each line so that progress shows while the longer scales run.
                    out.flush();
                }
            }
        // The load is printed again at the end so it can be compared with the figure printed at
        // the start.
        bench::printLoad();
    });
}

/*
 * Times the benchmarks' work by taking elapsed time from the monotonic clock and processor time
 * from this process's clock plus the user and system time of children it has waited for. Each
 * sample is the difference between a reading when a Stopwatch starts and one afterwards.
 * timeInterleaved runs all cases in rounds, one run of each case per round, and summarises each
 * case's samples as their minimum and median; timeRuns is its one-case form.
 */
#include "bench/Timing.h"

#include <sys/resource.h>
#include <time.h>

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// This process's processor time and that of the children it has waited for, so that a
// benchmark that runs a program times the program's work too.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    // A timeval becomes milliseconds as seconds times 1000 plus microseconds over 1000.
    const auto ms = [](const timeval& v) { return double(v.tv_sec) * 1e3 + v.tv_usec / 1e3; };
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6 + ms(children.ru_utime) +
           ms(children.ru_stime);
}

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Takes its own copy, so sorting leaves the caller's order alone; with an even count it picks the
// upper middle, e.g. [1,2,3,4] gives index 2, value 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

}  // namespace

void Stopwatch::restart() {
    startNs_ = monotonicNs();
    startCpuMs_ = processCpuMs();
}

double Stopwatch::wallMs() const {
    return double(monotonicNs() - startNs_) / 1e6;
}

double Stopwatch::cpuMs() const {
    return processCpuMs() - startCpuMs_;
}

Timing summarise(const std::vector<double>& wallMs, const std::vector<double>& cpuMs) {
    return {int(wallMs.size()), minimum(wallMs), median(wallMs), minimum(cpuMs), median(cpuMs)};
}

QString Timing::describe() const {
    return QStringLiteral("min %1 ms, median %2 ms wall; min %3 ms, median %4 ms processor")
        .arg(minWallMs, 0, 'f', 1)
        .arg(medianWallMs, 0, 'f', 1)
        .arg(minCpuMs, 0, 'f', 1)
        .arg(medianCpuMs, 0, 'f', 1);
}

std::vector<Timing> timeInterleaved(int runs, const std::vector<std::function<void()>>& cases,
                                    const std::function<void(std::size_t)>& setUp) {
    std::vector<std::vector<double>> wall(cases.size()), cpu(cases.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t c = 0; c < cases.size(); ++c) {
            if (setUp) setUp(c);
            // Started after setUp returns, so the set-up's time stays out of the sample.
            const Stopwatch watch;
            cases[c]();
            wall[c].push_back(watch.wallMs());
            cpu[c].push_back(watch.cpuMs());
        }
    std::vector<Timing> out;
    for (std::size_t c = 0; c < cases.size(); ++c) out.push_back(summarise(wall[c], cpu[c]));
    return out;
}

Timing timeRuns(int runs, const std::function<void()>& run) {
    return timeInterleaved(runs, {run}).front();
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    // Keeps the first three space-separated fields, the 1, 5 and 15 minute averages, and drops the
    // rest of the line.
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

void printLoad() {
    std::printf("load average: %s\n", qPrintable(loadAverage()));
    std::fflush(stdout);
}

}  // namespace bench

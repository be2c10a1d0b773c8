#pragma once
// The one way the benchmarks time their work: each case run several times, the cases
// interleaved (A B C A B C ...) so that a change of load from other work falls on all of them
// alike, summarised as the minimum and the median of the elapsed (wall) time and of this
// process's processor time (with that of the programs it ran and waited for), printed beside
// the machine's load average.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace bench {

struct Timing {
    int runs = 0;
    double minWallMs = 0, medianWallMs = 0;
    double minCpuMs = 0, medianCpuMs = 0;
    // "min 12.3 ms, median 13.0 ms wall; min 11.9 ms, median 12.1 ms processor"
    QString describe() const;
};

// Wall and processor time since it was started, for a benchmark that times steps of a flow it
// cannot repeat at will (the pages of a scroll through a shown dialog).
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart();
    double wallMs() const;
    double cpuMs() const;

private:
    qint64 startNs_ = 0;
    double startCpuMs_ = 0;
};

// The minimum and median of timed samples, wall and processor, in pairs.
Timing summarise(const std::vector<double>& wallMs, const std::vector<double>& cpuMs);

// Runs every case runs times, interleaved; one Timing a case, in the order given. setUp, when
// given, runs untimed before each timed run of a case (its index as argument).
std::vector<Timing> timeInterleaved(int runs, const std::vector<std::function<void()>>& cases,
                                    const std::function<void(std::size_t)>& setUp = {});
Timing timeRuns(int runs, const std::function<void()>& run);

// The load averages of the last 1, 5 and 15 minutes, as /proc/loadavg gives them: "1.23 1.10
// 0.98". Elapsed times on a shared machine stretch with it; processor times far less.
QString loadAverage();
// Prints "load average: ..." on standard output: a benchmark's first and last line.
void printLoad();

}  // namespace bench

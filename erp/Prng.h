#pragma once
// A small deterministic random generator (splitmix64) for the demo data: the same seed gives
// the same numbers on every platform and library version, unlike std:: distributions.

#include <QtGlobal>
#include <cmath>

namespace erp {

class Prng {
public:
    explicit Prng(quint64 seed) : state_(seed) {}

    quint64 next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi].
    int between(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }
    // True with probability p.
    bool chance(double p) { return unit() < p; }
    // A number in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    // An amount in [lo, hi] with cents.
    double money(double lo, double hi) { return std::round((lo + unit() * (hi - lo)) * 100) / 100; }

private:
    quint64 state_;
};

}  // namespace erp

// sum, total and avg on SQLite with decimal meaning. The built-in ones add binary floats one by
// one, so a column of cents sums to 8596.710000000001 and the error grows with the rows. These
// add each value's decimal figure exactly and give the decimal figure of the result, as the
// ERP's NUMBER columns would. Registered
// under the built-in names, as aggregates and as window functions, so the module's statements
// need no change.

#include <sqlite3.h>

#include <QtGlobal>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/db/DecimalFigures.h"
#include "platform/db/SqliteConnection.h"

namespace pdb {

namespace {

// Each value is taken at its decimal figure (decimalValue) and added exactly as a count of
// 10^-18 in 128 bits: 1000000.01 - 1000000 is 0.01, not the 0.0100000000093132 of the doubles.
// Beyond about 1.7e20 the sum goes on in doubles with a compensation term.
constexpr int kScaleDigits = 18;
using Scaled = __int128;

// 10^n as a double for n in 0..kScaleDigits, exact up to 10^22.
double powerOfTen(int n) {
    static const auto table = [] {
        std::array<double, kScaleDigits + 1> t{};
        double p = 1;
        for (double& v : t) v = p, p *= 10;
        return t;
    }();
    return table[size_t(n)];
}

Scaled scaledPowerOfTen(int n) {
    Scaled p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// x as a count of 10^-18, or false when it does not fit. Money and quantities (a few decimals)
// take the quick way: x * 10^k is a whole number to 15 significant digits for a small k.
bool toScaled(double x, Scaled* out) {
    if (!std::isfinite(x) || std::fabs(x) >= 1e20) return false;
    for (int k = 0; k <= 6; ++k) {
        const double y = x * powerOfTen(k);
        if (std::fabs(y) >= 9007199254740992.0) break;  // 2^53: no longer a whole double
        const double whole = std::nearbyint(y);
        if (std::fabs(y - whole) <= std::fabs(y) * 1e-15) {
            *out = Scaled(qint64(whole)) * scaledPowerOfTen(kScaleDigits - k);
            return true;
        }
    }
    // Any other value through its 15 significant digits: d.dddddddddddddde±x.
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 14);
    const std::string_view digits(text, size_t(written.ptr - text));
    const size_t e = digits.find('e');
    int exponent = 0;
    std::from_chars(digits.data() + e + 1 + (digits[e + 1] == '+'), digits.data() + digits.size(),
                    exponent);
    Scaled mantissa = 0;
    for (size_t i = 0; i < e; ++i)
        if (digits[i] >= '0' && digits[i] <= '9') mantissa = mantissa * 10 + (digits[i] - '0');
    const int shift = kScaleDigits + exponent - 14;  // mantissa holds 15 digits, 14 after the point
    if (shift >= 0) {
        *out = mantissa * scaledPowerOfTen(shift);
    } else {
        const Scaled divisor = scaledPowerOfTen(std::min(-shift, 38));
        *out = (mantissa + (mantissa < 0 ? -divisor / 2 : divisor / 2)) / divisor;
    }
    if (x < 0) *out = -*out;
    return true;
}

// The double nearest to a count of 10^-18.
double fromScaled(Scaled v) {
    const bool negative = v < 0;
    unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : v;
    char digits[48];
    int n = 0;
    do {
        digits[n++] = char('0' + int(u % 10));
        u /= 10;
    } while (u);
    std::string text = negative ? "-" : "";
    for (int i = n - 1; i >= 0; --i) text += digits[i];
    text += "e-18";
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Lives in memory SQLite hands out, aligned for 8 bytes only: the 128-bit sum is kept as bytes.
struct DecimalSum {
    unsigned char scaledBytes[sizeof(Scaled)];
    double sum;           // the same values in doubles, for when scaled cannot hold them
    double compensation;  // what the additions to sum lost, added at the end
    sqlite3_int64 integerSum;
    sqlite3_int64 count;
    bool approximate;  // a value was not an integer: the result is a float
    bool overflow;     // integerSum overflowed
    bool unscaled;     // scaled overflowed, or a value did not fit it

    void add(double x) {
        const double t = sum + x;
        compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
        Scaled s = 0, scaled = this->scaled();
        if (unscaled || !toScaled(x, &s) || __builtin_add_overflow(scaled, s, &scaled))
            unscaled = true;
        std::memcpy(scaledBytes, &scaled, sizeof scaled);
    }
    Scaled scaled() const {
        Scaled v;
        std::memcpy(&v, scaledBytes, sizeof v);
        return v;
    }
    double total() const {
        return unscaled ? decimalValue(sum + compensation) : decimalValue(fromScaled(scaled()));
    }
};

DecimalSum* stateOf(sqlite3_context* ctx, bool create) {
    return static_cast<DecimalSum*>(
        sqlite3_aggregate_context(ctx, create ? int(sizeof(DecimalSum)) : 0));
}

void step(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return;
    DecimalSum* s = stateOf(ctx, true);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    s->count += sign;
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (__builtin_add_overflow(s->integerSum, sign * i, &s->integerSum)) s->overflow = true;
        s->add(double(sign * i));
    } else {
        s->approximate = true;
        s->add(sign * sqlite3_value_double(v));
    }
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    step(ctx, argv[0], 1);
}
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    step(ctx, argv[0], -1);
}

void sumResult(sqlite3_context* ctx) {
    const DecimalSum* s = stateOf(ctx, false);
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
    } else if (s->approximate) {
        sqlite3_result_double(ctx, s->total());
    } else if (s->overflow) {
        sqlite3_result_error(ctx, "integer overflow", -1);
    } else {
        sqlite3_result_int64(ctx, s->integerSum);
    }
}

void totalResult(sqlite3_context* ctx) {
    const DecimalSum* s = stateOf(ctx, false);
    sqlite3_result_double(ctx, s ? s->total() : 0.0);
}

void avgResult(sqlite3_context* ctx) {
    const DecimalSum* s = stateOf(ctx, false);
    if (!s || s->count == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, decimalValue(s->total() / double(s->count)));
}

}  // namespace

void registerDecimalSums(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_window_function(db, "sum", 1, flags, nullptr, sumStep, sumResult, sumResult,
                                   sumInverse, nullptr);
    sqlite3_create_window_function(db, "total", 1, flags, nullptr, sumStep, totalResult,
                                   totalResult, sumInverse, nullptr);
    sqlite3_create_window_function(db, "avg", 1, flags, nullptr, sumStep, avgResult, avgResult,
                                   sumInverse, nullptr);
}

}  // namespace pdb

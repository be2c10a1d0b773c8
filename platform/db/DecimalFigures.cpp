/*
 * Removes binary noise from doubles by rounding each through locale-independent text to 15
 * significant digits, and formats the rounded figure for printing.
 */
#include "platform/db/DecimalFigures.h"

#include <charconv>
#include <cmath>

namespace pdb {

double decimalValue(double v) {
    if (!std::isfinite(v) || v == 0) return v == 0 ? 0.0 : v;
    // Locale-independent, unlike printf and strtod under the user's regional settings.
    char text[40];
    // Fourteen digits after the point in scientific form make 15 significant digits:
    // 15.190000000000001 is written as 1.51900000000000e+01 and read back as 15.19.
    const auto written =
        std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 14);
    double out = v;
    std::from_chars(text, written.ptr, out);
    return out;
}

QString decimalText(double v) {
    if (!std::isfinite(v)) return QStringLiteral("null");
    const double d = decimalValue(v);
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, d);  // shortest round trip
    return QString::fromLatin1(text, written.ptr - text);
}

}  // namespace pdb

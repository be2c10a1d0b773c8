#pragma once
// Lengths of the report engine: whole thousandths of a millimetre, so layouts keep the 0.001 mm
// precision of their source and additions never drift.

#include <cmath>

namespace rpt {

using Length = int;  // thousandths of a millimetre

inline Length fromMm(double mm) {
    return Length(std::lround(mm * 1000.0));
}
inline double toMm(Length len) {
    return len / 1000.0;
}
// Device pixels at dpi dots per inch.
inline double toPixels(Length len, double dpi) {
    return len / 25400.0 * dpi;
}
inline Length fromPoints(double pt) {
    return Length(std::lround(pt * 25400.0 / 72.0));
}

}  // namespace rpt

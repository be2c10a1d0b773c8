/*
 * Converts between wall-clock date-times and day counts since 1899-12-30. The whole part counts
 * days from that epoch and the fraction is the milliseconds of the day over 86,400,000, so noon on
 * 1899-12-31 is 1.5.
 */
#include "platform/db/Value.h"

#include <cmath>

namespace pdb {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
}  // namespace

double toDayCount(const QDateTime& dt) {
    // An invalid date-time becomes 0, which is the epoch itself.
    if (!dt.isValid()) return 0;
    const qint64 days = kEpoch.daysTo(dt.date());
    const double fraction = double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    return double(days) + fraction;
}

QDateTime fromDayCount(double days) {
    const double whole = std::floor(days);
    // The fraction is rounded to the millisecond, so 0.9999999999 of a day becomes 86400000 ms and
    // is carried into the next day below. floor makes negative counts work: -0.25 is day -1 at
    // 18:00.
    qint64 ms = std::llround((days - whole) * double(kMsPerDay));
    qint64 dayNumber = qint64(whole);
    if (ms >= kMsPerDay) {  // rounding pushed the time to the next midnight
        ms -= kMsPerDay;
        ++dayNumber;
    }
    return QDateTime(kEpoch.addDays(dayNumber), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace pdb

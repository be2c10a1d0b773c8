// The number and date masks of report fields. Any mask formats any value without a crash; a
// number printed through a grouped two-decimal mask reads back as the value to the cent.
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/reports/Masks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    qint64 moment = 0;
    std::memcpy(&moment, data, sizeof moment);
    const QString mask =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8));

    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    static const QLocale c = QLocale::c();
    for (const QLocale& locale : {brazil, c}) {
        rpt::formatNumber(value, mask, locale);
        rpt::formatPlainNumber(value, locale);
        // Dates from year 1 to 9999, whatever the bytes.
        const qint64 span = 315537897600000LL;  // milliseconds from 0001-01-01 to 9999-12-31
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(
            -62135596800000LL + (moment % span + span) % span, QTimeZone::utc());
        rpt::formatDateTime(when, mask, locale);
        rpt::formatValue(QVariant(value), mask, locale);
    }

    if (std::isfinite(value) && std::fabs(value) < 1e12) {
        const QString shown = rpt::formatNumber(value, QStringLiteral("#,##0.00"), brazil);
        bool ok = false;
        const double back = brazil.toDouble(shown, &ok);
        // The masks round the value's 15-significant-digit form, so that binary noise
        // (2.675 stored as 2.67499999...) does not decide: that form may lie a unit of the
        // 15th digit beyond the value.
        if (!ok || std::fabs(back - value) > 0.005 + std::fabs(value) * 1e-14) {
            std::fprintf(stderr, "%.17g shown as %s\n", value, qPrintable(shown));
            std::abort();
        }
    }
    return 0;
}

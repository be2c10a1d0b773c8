/*
 * Formats report field values as text under number and date masks and a locale's separators. A
 * number goes from formatNumber through numberMask, which splits the mask into sections and parses
 * each one once per thread. It then goes through roundDecimal, which turns the magnitude into
 * integer and decimal digit strings, and applySection, which lays those digits into a section's
 * placeholders. Dates are written by a single scan over the mask, and formatValue picks the path
 * from the variant's stored type.
 */
#include "platform/reports/Masks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpt {
namespace {

// Digits of |value| rounded to `decimals` places: the integer digits and the decimal digits.
struct DecimalDigits {
    // Without leading zeros, and empty when the rounded value is below 1.
    std::string integer;
    // Exactly `decimals` digits, trailing zeros included; applySection trims them.
    std::string fraction;
};

// Rounds half away from zero by hand on the decimal digits of the magnitude only; the sign is left
// to the caller. Example: 2.675 with 2 decimals gives digits 267500000000000 with the point after
// the first digit. keep is 3, the '5' at index 3 sets carry, and 267 becomes 268, giving integer 2
// and fraction 68.
DecimalDigits roundDecimal(double value, int decimals) {
    // Start from 15 significant digits, so binary noise (2.675 is 2.67499999...) is not rounded.
    char sci[32];  // d.dddddddddddddde±x
    const auto done =
        std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    const char* e = std::find(sci, done.ptr, 'e');
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is read as part of the
    // number.
    std::from_chars(e + 1 + (e[1] == '+'), done.ptr, exponent);
    // digits represent 0.d1d2... * 10^(exponent+1)
    std::string digits(sci, 1);
    // digits now holds the 15 significant digits, without the point.
    digits.append(sci + 2, size_t(e - (sci + 2)));
    int pointPos = exponent + 1;  // digits before the point
    // For values below 0.1, zeros are put in front so that the digits line up with the point.
    // 0.004 has exponent -3, so two zeros give 00400... with the point before them.
    if (pointPos < 0) {
        digits.insert(0, size_t(-pointPos), '0');
        pointPos = 0;
    }
    const int keep = pointPos + decimals;
    // Pads with zeros so that the digit just past the kept ones always exists, e.g. for more than
    // 15 integer digits or many decimals.
    if (int(digits.size()) < keep + 1) digits.append(size_t(keep + 1 - int(digits.size())), '0');
    bool carry = digits[size_t(keep)] >= '5';
    digits.resize(size_t(keep));
    // The carry ripples left through 9s: 9.996 with 2 decimals turns 999 into 000 with the carry
    // left over.
    for (int i = keep - 1; carry && i >= 0; --i) {
        if (digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
        } else {
            ++digits[size_t(i)];
            carry = false;
        }
    }
    // A carry out of the first digit adds a leading 1 and one more integer digit, so 9.996 gives
    // integer 10 and fraction 00.
    if (carry) {
        digits.insert(digits.begin(), '1');
        ++pointPos;
    }
    size_t first = 0;  // leading zeros of the integer part are dropped, a lone 0 too
    while (first < size_t(pointPos) && digits[first] == '0') ++first;
    return {digits.substr(first, size_t(pointPos) - first), digits.substr(size_t(pointPos))};
}

// Splits at ';' only outside quotes, and the quote characters stay in the section text for
// parseSection. An unclosed quote runs to the end. The result always has at least one entry, which
// is empty for an empty mask.
QStringList splitSections(const QString& mask) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// One section's placeholders, and the literal text around and between them.
struct Section {
    int minInteger = 0;   // '0's before the point
    int minDecimals = 0;  // '0's after the point
    int maxDecimals = 0;  // '0's and '#'s after the point
    bool grouping = false;
    QString prefix, suffix;  // literal text before the first and after the last placeholder
};

// Placeholders are counted by where they stand: a '#' before the point adds nothing, and
// minDecimals is the place of the last '0' after the point, so "0.#0" gives minInteger 1,
// minDecimals 2 and maxDecimals 2. Literal text goes to prefix until the first placeholder or
// point, and to suffix after it; the quote marks themselves are dropped.
Section parseSection(const QString& text) {
    Section s;
    bool inFraction = false, seenPlaceholder = false;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenPlaceholder ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenPlaceholder = true;
            s.suffix.clear();  // text between placeholders is not kept
            if (inFraction) {
                ++s.maxDecimals;
                if (c == QLatin1Char('0')) s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++s.minInteger;
            }
        } else if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
            // The point counts as a placeholder, so text after it goes to the suffix even when no
            // digits follow.
            seenPlaceholder = true;
        } else if (c == QLatin1Char(',') && !inFraction) {
            s.grouping = true;
        } else {
            (seenPlaceholder ? s.suffix : s.prefix) += c;
        }
    }
    return s;
}

// The digits arrive rounded to the section's maxDecimals. Trailing zeros beyond minDecimals are
// dropped, and the point is left out when no decimals remain, so "#,##0.##" prints 1234.5 as
// 1,234.5 and 3 as 3.
QString applySection(const Section& s, const DecimalDigits& d, const QLocale& locale) {
    std::string_view fraction = d.fraction;
    while (qsizetype(fraction.size()) > s.minDecimals && fraction.back() == '0')
        fraction.remove_suffix(1);
    // Pads with zeros up to minInteger, so 5 under "000" prints 005. An empty integer (a value
    // below 1) with minInteger 0 prints no integer digit at all, e.g. .5 under "#.##".
    const qsizetype zeros = std::max<qsizetype>(0, s.minInteger - qsizetype(d.integer.size()));
    const qsizetype digits = zeros + qsizetype(d.integer.size());
    const QString group = s.grouping ? locale.groupSeparator() : QString();
    QString out;
    out.reserve(s.prefix.size() + digits + digits / 3 * group.size() + 1 +
                qsizetype(fraction.size()) + s.suffix.size());
    out += s.prefix;
    for (qsizetype i = 0; i < digits; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: with 7
        // digits that is before the 2nd and the 5th, giving 1,234,567.
        if (i > 0 && (digits - i) % 3 == 0) out += group;
        out += QLatin1Char(i < zeros ? '0' : d.integer[size_t(i - zeros)]);
    }
    if (!fraction.empty()) {
        out += locale.decimalPoint();
        out += QLatin1StringView(fraction.data(), qsizetype(fraction.size()));
    }
    out += s.suffix;
    return out;
}

// A number mask's sections, parsed; the negative and zero sections only where the mask has them.
struct NumberMask {
    Section positive;
    std::optional<Section> negative, zero;
};

// A report prints many values through few masks: each is parsed once.
const NumberMask& numberMask(const QString& mask) {
    // Each thread has its own list, searched linearly by mask text and dropped whole once it holds
    // 64 masks. The returned reference is good only until the next call on the same thread, which
    // may add to the list or clear it.
    static thread_local std::vector<std::pair<QString, NumberMask>> parsed;
    for (const auto& [text, m] : parsed)
        if (text == mask) return m;
    if (parsed.size() >= 64) parsed.clear();
    const QStringList sections = splitSections(mask);
    NumberMask m{parseSection(sections[0]), {}, {}};
    // An empty second or third section, as in "0.00;;zero", counts as absent, and that case falls
    // back to the positive section.
    if (sections.size() >= 2 && !sections[1].isEmpty()) m.negative = parseSection(sections[1]);
    if (sections.size() >= 3 && !sections[2].isEmpty()) m.zero = parseSection(sections[2]);
    return parsed.emplace_back(mask, std::move(m)).second;
}

}  // namespace

QString formatNumber(double value, const QString& mask, const QLocale& locale) {
    if (mask.isEmpty()) return formatPlainNumber(value, locale);
    if (!std::isfinite(value)) return locale.toString(value);
    const NumberMask& m = numberMask(mask);
    DecimalDigits digits = roundDecimal(value, m.positive.maxDecimals);
    const bool zero =
        digits.integer.empty() && std::all_of(digits.fraction.begin(), digits.fraction.end(),
                                              [](char c) { return c == '0'; });
    if (zero) {
        // A value that rounds to zero prints as zero, without a sign.
        if (m.zero) return applySection(*m.zero, roundDecimal(0, m.zero->maxDecimals), locale);
        return applySection(m.positive, digits, locale);
    }
    if (value < 0) {
        if (m.negative)
            return applySection(*m.negative, roundDecimal(value, m.negative->maxDecimals), locale);
        return QStringLiteral("-") + applySection(m.positive, digits, locale);
    }
    return applySection(m.positive, digits, locale);
}

// Exponent form appears wherever 'g' chooses it, e.g. for 1e20. Only the point is localised, and
// there is no grouping.
QString formatPlainNumber(double value, const QLocale& locale) {
    if (!std::isfinite(value)) return locale.toString(value);
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

// Takes each run of one letter, in either case, as one field, and the run length picks the form.
// "dd/mm/yyyy hh:mm" gives day, month, year, hour and then minutes, because the last mm follows an
// hour. An invalid date-time gives empty text.
QString formatDateTime(const QDateTime& value, const QString& mask, const QLocale& locale) {
    if (!value.isValid()) return {};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;
    const int n = int(mask.size());
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // mask.
            const int end = int(mask.indexOf(c, i + 1));
            const int stop = end < 0 ? n : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int run = 1;
        while (i + run < n && mask[i + run].toLower() == lower) ++run;
        auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
        if (lower == QLatin1Char('d')) {
            out += run >= 4   ? locale.dayName(date.dayOfWeek())
                   : run == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                   : run == 2 ? two(date.day())
                              : QString::number(date.day());
            afterHour = false;
        } else if (lower == QLatin1Char('m')) {
            // Only separators or quoted text may stand between the hour and the minutes, because
            // any other field clears afterHour. mmm and mmmm stay month names even after an hour.
            if (afterHour && run <= 2)
                out += run == 2 ? two(time.minute()) : QString::number(time.minute());
            else
                out += run >= 4   ? locale.monthName(date.month())
                       : run == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                       : run == 2 ? two(date.month())
                                  : QString::number(date.month());
            afterHour = false;
        } else if (lower == QLatin1Char('y')) {
            // A lone y or yy gives the last two digits; three or more letters give the year padded
            // to four digits.
            out += run <= 2 ? two(date.year() % 100)
                            : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            afterHour = false;
        } else if (lower == QLatin1Char('h')) {
            out += run >= 2 ? two(time.hour()) : QString::number(time.hour());
            afterHour = true;
        } else if (lower == QLatin1Char('n')) {
            out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
            afterHour = false;
        } else if (lower == QLatin1Char('s')) {
            out += run >= 2 ? two(time.second()) : QString::number(time.second());
            afterHour = false;
        } else if (lower == QLatin1Char('z')) {
            out += run >= 3 ? QString::number(time.msec()).rightJustified(3, QLatin1Char('0'))
                            : QString::number(time.msec());
            afterHour = false;
        } else {
            // Separators and other characters are copied once each.
            run = 1;
            out += c;
        }
        i += run;
    }
    return out;
}

// Integers with no mask print exactly through toLongLong rather than through a double. Dates take
// a day/month/year mask by default.
QString formatValue(const QVariant& value, const QString& mask, const QLocale& locale) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return formatDateTime(value.toDateTime(),
                                  mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mask,
                                  locale);
        case QMetaType::QDate:
            // A date is printed as that day's midnight, so time fields in its mask show zeros.
            return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                                  mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask, locale);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            if (mask.isEmpty()) return QString::number(value.toLongLong());
            return formatNumber(value.toDouble(), mask, locale);
        case QMetaType::Double:
        case QMetaType::Float:
            return formatNumber(value.toDouble(), mask, locale);
        default:
            break;
    }
    if (!mask.isEmpty() && value.typeId() == QMetaType::QString) {
        // Numbers that a driver hands over as text still take the mask.
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        if (ok) return formatNumber(d, mask, locale);
    }
    return value.toString();
}

}  // namespace rpt

#include "platform/reports/Masks.h"

#include <algorithm>
#include <cmath>

namespace rpt {
namespace {

// Digits of |value| rounded to `decimals` places: the integer digits and the decimal digits.
struct DecimalDigits {
    QString integer;
    QString fraction;
};

DecimalDigits roundDecimal(double value, int decimals) {
    // Start from 15 significant digits, so binary noise (2.675 is 2.67499999...) is not rounded.
    const QString sci = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
    const int ePos = int(sci.indexOf(QLatin1Char('e')));
    QString digits = sci.left(ePos).remove(QLatin1Char('.'));
    int exponent = sci.mid(ePos + 1).toInt();
    // digits represent 0.d1d2... * 10^(exponent+1)
    int pointPos = exponent + 1;  // digits before the point
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, QLatin1Char('0')));
        pointPos = 0;
    }
    const int keep = pointPos + decimals;
    if (digits.size() < keep + 1)
        digits.append(QString(keep + 1 - digits.size(), QLatin1Char('0')));
    bool carry = digits[keep] >= QLatin1Char('5');
    digits.truncate(keep);
    for (int i = keep - 1; carry && i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            carry = false;
        }
    }
    if (carry) {
        digits.prepend(QLatin1Char('1'));
        ++pointPos;
    }
    DecimalDigits out{digits.left(pointPos), digits.mid(pointPos)};
    while (out.integer.size() > 1 && out.integer.startsWith(QLatin1Char('0')))
        out.integer.remove(0, 1);
    if (out.integer == QLatin1String("0")) out.integer.clear();
    return out;
}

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
            seenPlaceholder = true;
        } else if (c == QLatin1Char(',') && !inFraction) {
            s.grouping = true;
        } else {
            (seenPlaceholder ? s.suffix : s.prefix) += c;
        }
    }
    return s;
}

QString applySection(const Section& s, const DecimalDigits& d, const QLocale& locale) {
    QString integer = d.integer;
    if (integer.size() < s.minInteger)
        integer.prepend(QString(s.minInteger - integer.size(), QLatin1Char('0')));
    if (s.grouping) {
        const QString sep = locale.groupSeparator();
        for (int i = int(integer.size()) - 3; i > 0; i -= 3) integer.insert(i, sep);
    }
    QString fraction = d.fraction;
    while (fraction.size() > s.minDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    QString out = s.prefix + integer;
    if (!fraction.isEmpty()) out += locale.decimalPoint() + fraction;
    return out + s.suffix;
}

}  // namespace

QString formatNumber(double value, const QString& mask, const QLocale& locale) {
    if (mask.isEmpty()) return formatPlainNumber(value, locale);
    if (!std::isfinite(value)) return locale.toString(value);
    const QStringList sections = splitSections(mask);
    Section positive = parseSection(sections[0]);
    DecimalDigits digits = roundDecimal(value, positive.maxDecimals);
    const bool zero =
        digits.integer.isEmpty() && std::all_of(digits.fraction.begin(), digits.fraction.end(),
                                                [](QChar c) { return c == QLatin1Char('0'); });
    if (zero) {
        // A value that rounds to zero prints as zero, without a sign.
        if (sections.size() >= 3 && !sections[2].isEmpty()) {
            const Section z = parseSection(sections[2]);
            return applySection(z, roundDecimal(0, z.maxDecimals), locale);
        }
        return applySection(positive, digits, locale);
    }
    if (value < 0) {
        if (sections.size() >= 2 && !sections[1].isEmpty()) {
            const Section negative = parseSection(sections[1]);
            return applySection(negative, roundDecimal(value, negative.maxDecimals), locale);
        }
        return QStringLiteral("-") + applySection(positive, digits, locale);
    }
    return applySection(positive, digits, locale);
}

QString formatPlainNumber(double value, const QLocale& locale) {
    if (!std::isfinite(value)) return locale.toString(value);
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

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
            if (afterHour && run <= 2)
                out += run == 2 ? two(time.minute()) : QString::number(time.minute());
            else
                out += run >= 4   ? locale.monthName(date.month())
                       : run == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                       : run == 2 ? two(date.month())
                                  : QString::number(date.month());
            afterHour = false;
        } else if (lower == QLatin1Char('y')) {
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

QString formatValue(const QVariant& value, const QString& mask, const QLocale& locale) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return formatDateTime(value.toDateTime(),
                                  mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mask,
                                  locale);
        case QMetaType::QDate:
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

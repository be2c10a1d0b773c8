#pragma once
// Display masks of report fields under the regional separators of a locale.
//
// Number masks: up to three sections "positive;negative;zero". In a section, '0' is a digit
// always shown, '#' a digit shown when significant, the first '.' the decimal point, ',' in the
// integer part turns on thousands grouping, text in quotes and any other character is literal.
// A negative value without its own section gets a leading '-'. The value is rounded half away
// from zero on its shortest decimal form (2.675 with two decimals gives 2.68).
//
// Date masks: d dd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz, other characters and quoted text
// literal; m or mm right after an hour means minutes.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace rpt {

QString formatNumber(double value, const QString& mask, const QLocale& locale);
QString formatDateTime(const QDateTime& value, const QString& mask, const QLocale& locale);
// The plain form of a number: up to 15 significant digits, no grouping, no trailing zeros.
QString formatPlainNumber(double value, const QLocale& locale);
// A field value as the report prints it: numbers and dates through mask (or their plain form
// when the mask is empty), text unchanged, null as empty.
QString formatValue(const QVariant& value, const QString& mask, const QLocale& locale);

}  // namespace rpt

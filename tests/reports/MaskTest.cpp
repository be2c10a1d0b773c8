/*
 * Checks the mask formatting functions against expected strings under a Brazilian locale.
 * formatNumber is table-driven over number masks: grouping, rounding, sections split by ';',
 * quoted literals and optional or forced digits. formatValue picks a rule by the value's type. It
 * formats numbers with no mask in plain form, keeps non-numeric text as it is, and gives an empty
 * string for a null value. formatDateTime covers day, month, year, hour, minute and second tokens,
 * padded and unpadded.
 */
#include <gtest/gtest.h>

#include "platform/reports/Masks.h"

using namespace rpt;

namespace {

// Comma as the decimal mark and period as the group separator, so each expected string shows which
// separator the mask placed.
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

struct NumberCase {
    const char* mask;
    double value;
    const char* expected;
};

TEST(NumberMask, FormatsLikeTheReportMasksUnderBrazilianSeparators) {
    // Rows 0.125, 2.675 and 1.005 expect rounding of the written decimal, half away from zero;
    // 999.995 rounds up to 1.000,00 and gains a group.
    const NumberCase cases[] = {
        {"##,#0.00", 1234567.891, "1.234.567,89"},
        {"##,#0.00", 0, "0,00"},
        {"##,#0.00", -1234.5, "-1.234,50"},
        {"##,#0.00", 0.125, "0,13"},  // half away from zero
        {"##,#0.00", -0.125, "-0,13"},
        {"##,#0.00", 2.675, "2,68"},  // on the decimal value, not the binary one
        {"##,#0.00", 1.005, "1,01"},
        {"##,#0.00", 999.995, "1.000,00"},  // carry into a new group
        {"##,#0.00", -0.004, "0,00"},       // rounds to zero: no sign
        {"##,#0.00", 12.3, "12,30"},
        {"##,#0.000", 1234.5678, "1.234,568"},
        {"##,#0.000", -0.0005, "-0,001"},
        {"##,#0.000", 100, "100,000"},
        {"#,0;-#,0", 1234567, "1.234.567"},
        {"#,0;-#,0", -1234.4, "-1.234"},
        {"#,0;-#,0", 0, "0"},
        {"#,0;-#,0", -0.4, "0"},
        {"#,0;(#,0)", -5, "(5)"},
        {"0.00;-0.00;\"zero\"", 0, "zero"},
        {"\"R$ \"#,0.00", 1500, "R$ 1.500,00"},
        {"0.0 %", 12.34, "12,3 %"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"000", 7, "007"},
        {"#,0", 1e15, "1.000.000.000.000.000"},
    };
    // The failure message names the mask and value, so a failing row can be told apart.
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.mask), brazil).toStdString(),
                  c.expected)
            << c.mask << " " << c.value;
}

TEST(NumberMask, NumberWithoutMaskPrintsItsPlainForm) {
    EXPECT_EQ(formatValue(1234.5, {}, brazil), QStringLiteral("1234,5"));
    EXPECT_EQ(formatValue(3.0, {}, brazil), QStringLiteral("3"));
    // The binary sum lies slightly above 0.3, yet the plain form is expected to be "0,3".
    EXPECT_EQ(formatValue(0.1 + 0.2, {}, brazil), QStringLiteral("0,3"));
    EXPECT_EQ(formatValue(-0.5, {}, brazil), QStringLiteral("-0,5"));
    // Integers in plain form get no group separators.
    EXPECT_EQ(formatValue(qint64(1234567), {}, brazil), QStringLiteral("1234567"));
    EXPECT_EQ(formatValue(QVariant(), QStringLiteral("##,#0.00"), brazil), QString());
    EXPECT_EQ(formatValue(QStringLiteral("texto"), QStringLiteral("##,#0.00"), brazil),
              QStringLiteral("texto"));
    // Drivers that return numbers as text still get the mask.
    EXPECT_EQ(formatValue(QStringLiteral("1234.5"), QStringLiteral("##,#0.00"), brazil),
              QStringLiteral("1.234,50"));
}

TEST(DateMask, FormatsDayMonthYearHourMinute) {
    // Day 31 and month 1 differ, so a swapped token shows, and minute 5 and second 9 show whether
    // padding is applied.
    const QDateTime t(QDate(2024, 1, 31), QTime(14, 5, 9));
    EXPECT_EQ(formatDateTime(t, QStringLiteral("dd/mm/yyyy hh:nn"), brazil),
              QStringLiteral("31/01/2024 14:05"));
    EXPECT_EQ(formatDateTime(t, QStringLiteral("d/m/yy h:n:s"), brazil),
              QStringLiteral("31/1/24 14:5:9"));
    // Here "mm" follows "hh" and is expected to print minutes, not the month.
    EXPECT_EQ(formatDateTime(t, QStringLiteral("hh:mm"), brazil), QStringLiteral("14:05"));
    EXPECT_EQ(formatDateTime(t, QStringLiteral("dd 'de' mmmm"), brazil),
              QStringLiteral("31 de janeiro"));
    EXPECT_EQ(formatValue(QDate(2024, 2, 1), {}, brazil), QStringLiteral("01/02/2024"));
}

}  // namespace

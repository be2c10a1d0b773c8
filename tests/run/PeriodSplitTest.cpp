// The periods a comparison runs: calendar months cut at the period's ends, every month present,
// and the same dates a year earlier.

#include <gtest/gtest.h>

#include "report/PeriodSplit.h"

namespace {

using report::Period;

// Takes the day first, in the order dates are written in these tests.
QDate d(int day, int month, int year) {
    return QDate(year, month, day);
}

// February 2024 ends on the 29th; a period ending before it starts, or with no dates, gives no
// months.
TEST(PeriodSplit, MonthsAreCutAtThePeriodsEndsAndNoneIsMissing) {
    const struct {
        const char* name;
        Period period;
        QList<Period> months;
    } cases[] = {
        {"mid-month to mid-month",
         {d(15, 1, 2024), d(10, 3, 2024)},
         {{d(15, 1, 2024), d(31, 1, 2024)},
          {d(1, 2, 2024), d(29, 2, 2024)},
          {d(1, 3, 2024), d(10, 3, 2024)}}},
        {"inside one month", {d(3, 5, 2025), d(9, 5, 2025)}, {{d(3, 5, 2025), d(9, 5, 2025)}}},
        {"one day", {d(31, 12, 2025), d(31, 12, 2025)}, {{d(31, 12, 2025), d(31, 12, 2025)}}},
        {"across the year's end",
         {d(1, 12, 2024), d(31, 1, 2025)},
         {{d(1, 12, 2024), d(31, 12, 2024)}, {d(1, 1, 2025), d(31, 1, 2025)}}},
        {"ends before it starts", {d(2, 2, 2025), d(1, 2, 2025)}, {}},
        {"no dates", {QDate(), QDate()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report::calendarMonths(c.period), c.months);
    }
    // A whole year splits into exactly twelve months.
    EXPECT_EQ(report::calendarMonths({d(1, 1, 2025), d(31, 12, 2025)}).size(), 12);
}

TEST(PeriodSplit, TheYearBeforeKeepsTheDatesAndEndsFebruaryOnItsLastDay) {
    // Each date moves back one year on the same day and month.
    EXPECT_EQ(report::yearBefore({d(15, 1, 2025), d(10, 3, 2025)}),
              (Period{d(15, 1, 2024), d(10, 3, 2024)}));
    // 29 Feb 2024 has no 2023 counterpart, so the end becomes 28 Feb 2023 while 1 Feb stays.
    EXPECT_EQ(report::yearBefore({d(1, 2, 2024), d(29, 2, 2024)}),
              (Period{d(1, 2, 2023), d(28, 2, 2023)}));
}

}  // namespace

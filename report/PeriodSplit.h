#pragma once
// The periods an income statement is compared over: a period cut into calendar months (a first
// or last month partly inside the period cut at the period's ends) and the same dates a year
// earlier.

#include <QDate>
#include <QList>

namespace report {

struct Period {
    QDate inicio, fim;
    bool operator==(const Period&) const = default;
};

// The calendar months of p in order; every month is there, with or without movement.
QList<Period> calendarMonths(const Period& p);

// The same dates a year earlier (29 February becomes the 28th).
Period yearBefore(const Period& p);

}  // namespace report

/*
 * Cuts a period into calendar months and shifts a period back one year.
 */
#include "report/PeriodSplit.h"

#include <algorithm>

namespace report {

QList<Period> calendarMonths(const Period& p) {
    QList<Period> months;
    if (!p.inicio.isValid() || !p.fim.isValid()) return months;
    for (QDate start = p.inicio; start <= p.fim;) {
        const QDate monthEnd(start.year(), start.month(), start.daysInMonth());
        months << Period{start, std::min(monthEnd, p.fim)};
        // Example: 15 January to 10 March 2024 gives 15–31 January, 1–29 February and 1–10 March;
        // a start after the end gives no months.
        start = monthEnd.addDays(1);
    }
    return months;
}

Period yearBefore(const Period& p) {
    return {p.inicio.addYears(-1), p.fim.addYears(-1)};
}

}  // namespace report

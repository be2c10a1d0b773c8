#pragma once
// The module's newest report window and the local clock that a modal opening compares with the
// server's (TF_RDemonstrativoResultadoExercicio::OpenReportWindow).

#include <QDateTime>
#include <QPointer>
#include <functional>

#include "report/U_RDemonstrativoResultadoExercicio.h"

// The window opened by the latest call of the module's export; none once that window is freed.
extern QPointer<TF_RDemonstrativoResultadoExercicio> F_RDemonstrativoResultadoExercicio;

namespace report {

// The computer's date and time as the opening reads it, right after the server's. It is given
// the server's reading, which the real clock ignores, so that a test can set the local clock at
// an exact distance from it. An empty function puts the real clock back; returns the previous.
using LocalClock = std::function<QDateTime(const QDateTime& serverTime)>;
LocalClock setLocalClock(LocalClock clock);

// True when the clocks are more than 0.125 day (3 hours) apart, in either direction; exactly
// 3 hours still agree.
bool clocksDisagree(const QDateTime& serverTime, const QDateTime& localTime);

}  // namespace report

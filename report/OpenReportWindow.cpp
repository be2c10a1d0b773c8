#include "report/OpenReportWindow.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "host/U_NORVA.h"
#include "platform/ui/MessageBox.h"

QPointer<TF_RDemonstrativoResultadoExercicio> F_RDemonstrativoResultadoExercicio;

namespace report {
namespace {

LocalClock& localClock() {
    static LocalClock clock;
    return clock;
}

QDateTime localDateTime(const QDateTime& serverTime) {
    return localClock() ? localClock()(serverTime) : QDateTime::currentDateTime();
}

}  // namespace

LocalClock setLocalClock(LocalClock clock) {
    return std::exchange(localClock(), std::move(clock));
}

bool clocksDisagree(const QDateTime& serverTime, const QDateTime& localTime) {
    // In whole milliseconds: as day fractions, exactly 0.125 day could come out a hair over.
    constexpr qint64 kTolerance = 3 * 60 * 60 * 1000;
    return std::abs(localTime.msecsTo(serverTime)) > kTolerance;
}

}  // namespace report

void TF_RDemonstrativoResultadoExercicio::OpenReportWindow(bool modal) {
    // Both clocks are read in either mode; a failure here leaves the window unshown, owned by
    // the application object.
    const QDateTime serverTime = ServerDateTime();
    const QDateTime localTime = report::localDateTime(serverTime);
    if (!modal) {  // the window stays, owned by the module's application object
        show();
        return;
    }
    const std::unique_ptr<TF_RDemonstrativoResultadoExercicio> freeOnReturn(this);
    if (report::clocksDisagree(serverTime, localTime)) {
        pui::showMessage(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            pui::MessageIcon::Warning);
        return;
    }
    exec();
}

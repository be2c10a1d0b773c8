#pragma once
// The report window as tests drive it: a report that a run readies goes to reportDestination
// instead of the preview or the printer (when one is set), and the printed report carries the name
// the window's design gives it.

#include <functional>

#include "report/IncomeStatementReport.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"

namespace windowtest {

class ReportWindowUnderTest : public TF_RDemonstrativoResultadoExercicio {
public:
    using TF_RDemonstrativoResultadoExercicio::TF_RDemonstrativoResultadoExercicio;

    std::function<void(rpt::Report& report, bool toPrinter)> reportDestination;

    std::unique_ptr<rpt::Report>& ppReport = printed().ppReport;
    // The statement of the last run that reached the report; none before.
    const report::IncomeStatement* statement() { return printed().statement(); }

protected:
    void produceReport(bool toPrinter) override {
        if (reportDestination)
            reportDestination(*ppReport, toPrinter);
        else
            TF_RDemonstrativoResultadoExercicio::produceReport(toPrinter);
    }
};

}  // namespace windowtest

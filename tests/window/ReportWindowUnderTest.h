#pragma once
// The report window as tests drive it: a report that a run readies goes to reportDestination
// instead of the preview or the printer (when one is set), and the run's parts carry the names
// the window's design gives them.

#include <functional>

#include "report/IncomeStatementRun.h"
#include "report/U_RDemonstrativoResultadoExercicio.h"

namespace windowtest {

class ReportWindowUnderTest : public TF_RDemonstrativoResultadoExercicio {
public:
    using TF_RDemonstrativoResultadoExercicio::TF_RDemonstrativoResultadoExercicio;

    std::function<void(rpt::Report& report, bool toPrinter)> reportDestination;

    report::IncomeStatementData& Data = run().Data;
    std::unique_ptr<rpt::Report>& ppReport = run().ppReport;
    const QString& Almoxarifado = run().Almoxarifado;
    const QString& DesconsideraContas = run().DesconsideraContas;
    const QString& DesconsideraGrupo = run().DesconsideraGrupo;
    const QString& CategoriaCompra = run().CategoriaCompra;

protected:
    void produceReport(bool toPrinter) override {
        if (reportDestination)
            reportDestination(*ppReport, toPrinter);
        else
            TF_RDemonstrativoResultadoExercicio::produceReport(toPrinter);
    }
};

}  // namespace windowtest

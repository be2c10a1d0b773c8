#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the inconsistencies that the database recorded for
// a failed on-line accounting posting, in a grid with a count footer, and their printed report
// (company and period captions from the session and the server's clock).

#include <memory>

#include "framework/C_Form5.h"
#include "ui_F_ProcessarContabilizacaoInconsistencia.h"

namespace pdb {
class Query;
}
namespace rpt {
class Report;
class QuerySource;
}  // namespace rpt

class TF_ProcessarContabilizacaoInconsistencia
    : public TF_Single_Form5,
      public Ui::F_ProcessarContabilizacaoInconsistencia {
    Q_OBJECT

public:
    // Runs the creation (FormCreate, which opens Q_Inconsistencia); a failure leaves the
    // constructor.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    std::unique_ptr<pdb::Query> Q_Inconsistencia;
    std::unique_ptr<rpt::Report> Relatorio;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint(rpt::Report& sender);

private:
    std::unique_ptr<rpt::QuerySource> Q_Relatorio;
};

// The module-wide reference, set while the listing exists.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

// dre main [--db DB]: what the module reads of the ERP database for its report, shown as text:
// the companies, the session user, the server clock and the warehouses of the default company.

#include <QTextStream>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "host/U_Datamodule_Library.h"
#include "host/U_NORVA.h"
#include "platform/db/Query.h"
#include "report/ParameterChecks.h"

int runMainJob(const QStringList& args) {
    const CommandLine cl(args, {QStringLiteral("db")}, {});
    auto connection = pdb::Connection::open(databaseTarget(cl));
    TDataModule_Library dataModule;
    dataModule.AdoptHostConnection(connection.get());
    dataModule.SetEmpresa(1);

    QTextStream out(stdout);
    out << "Usuário: " << CurrentDbUser() << '\n';
    out << "Data/hora do servidor: "
        << ServerDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << '\n';
    const int company = CurrentCompanyCode().toInt();
    out << "Empresa da sessão: " << company << '\n';

    pdb::Query q;
    q.setSql(
        QStringLiteral("select codigo_empresa from norva_fis.empresa order by codigo_empresa"));
    q.open();
    out << "\nEmpresas:\n";
    out << "  " << CompanyNameOrAll(0) << '\n';
    for (q.first(); !q.eof(); q.next()) {
        const double code = q.field(0).asFloat();
        out << "  " << code << "  " << CompanyNameOrAll(code) << '\n';
    }

    out << "\nAlmoxarifados da empresa " << company << ":\n";
    for (const report::Warehouse& w : report::companyWarehouses(company))
        out << "  " << w.code << "  " << w.name << '\n';
    return 0;
}

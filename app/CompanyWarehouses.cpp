/*
 * Reads the code and name of the active warehouses that NORVA.PERMISSAO_EMPRESA allows, ordered by
 * code. The decode turns a null or zero company into a match on each row's own company, so company
 * 0 lists the warehouses of every permitted company.
 */
#include "app/CompanyWarehouses.h"

#include "platform/db/Query.h"

QList<Warehouse> companyWarehouses(double company) {
    pdb::Query q;
    q.sql() << QStringLiteral("select a.codigo_almoxarifado, a.nome")
            << QStringLiteral("from NORVA_MAT.ALMOXARIFADO a")
            << QStringLiteral("where NORVA.PERMISSAO_EMPRESA(a.codigo_empresa) = 1")
            << QStringLiteral("and a.ativo = 1")
            << QStringLiteral(
                   "and a.codigo_empresa = "
                   "decode(nvl(:codigo_empresa,0),0,a.codigo_empresa,:codigo_empresa)")
            << QStringLiteral("order by a.codigo_almoxarifado");
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(company);
    q.open();
    QList<Warehouse> warehouses;
    for (q.first(); !q.eof(); q.next())
        warehouses.append({int(q.field(0).asInteger()), q.field(1).asString()});
    return warehouses;
}

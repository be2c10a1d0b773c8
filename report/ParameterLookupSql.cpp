/*
 * Builds the SQL texts of the window's lookup and exclusion lists by string assembly. Codes are
 * formatted as decimal numbers and spliced in, and the group type selects a fixed condition. Each
 * exclusion list appends a not-exists test against norva.clausula_in under its own key: 1 for
 * warehouses, 2 for accounts, 3 for groups and 4 for purchase categories. The family and group
 * lookups end with a union row of code 0 that stands for all.
 */
#include "report/ParameterLookupSql.h"

#include <stdexcept>

namespace report {

namespace {

// Decimal text of a code: 1024 gives "1024", and a negative code keeps its minus sign.
QString number(qint64 code) {
    return QString::number(code);
}

// The accounts a company may use: its own and those of the companies it is a branch of.
QString accountCompanyTest(qint64 company) {
    // Both %1 markers take the same code: company 12 yields "c.codigo_empresa = 12" and
    // "codigo_empresa_filial = 12".
    return QStringLiteral(
               "((c.codigo_empresa = %1) or c.codigo_empresa in "
               "(select f.codigo_empresa from norva_fis.filial f "
               "where f.codigo_empresa_filial = %1))")
        .arg(number(company));
}

// The material condition of the group-type test; empty for 'T', where every group passes.
QString materialTypeTest(const QString& type) {
    if (type == QLatin1String("P")) return QStringLiteral("vm.tipo_material = 'P'");
    if (type == QLatin1String("M")) return QStringLiteral("vm.tipo_material <> 'P'");
    if (type == QLatin1String("T")) return {};
    // Any other type, empty text included, throws std::invalid_argument before any statement is
    // built.
    throw std::invalid_argument("Tipo de grupo inválido: " + type.toStdString());
}

QString notListed(int key, const QString& column) {
    // The two arg calls fill %1 and then %2: key 3 with g.codigo_grupo gives "ci.chave = 3 and
    // ci.numero = g.codigo_grupo".
    return QStringLiteral(
               " and not exists (select 1 from norva.clausula_in ci "
               "where ci.chave = %1 and ci.numero = %2)")
        .arg(key)
        .arg(column);
}

}  // namespace

QString accountLookupSql(qint64 company) {
    return QStringLiteral(
               "select c.conta \"Conta\", c.classificacao \"Classificação\", "
               "c.descricao \"Descrição\" "
               "from norva_fis.conta_contabil c "
               "where c.ativa = 1 "
               "and norva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 "
               "and %1")
        .arg(accountCompanyTest(company));
}

QString familyLookupSql(const QString& type) {
    const QString test = materialTypeTest(type);
    QString sql = QStringLiteral(
        "select f.codigo_familia \"Código\", f.nome \"Descrição\" from norva_mat.familia f");
    // For 'T' no where clause is added, so every family is listed.
    if (!test.isEmpty())
        sql += QStringLiteral(
                   " where exists (select 1 from norva_mat.v_material vm "
                   "where vm.codigo_familia = f.codigo_familia and %1)")
                   .arg(test);
    // The all row is appended after the families; no order by is added.
    return sql + QStringLiteral(" union all select 0, '<Todas>' from norva.dual");
}

QString groupLookupSql(const QString& type, qint64 family) {
    const QString test = materialTypeTest(type);
    QString sql = QStringLiteral(
        "select g.codigo_grupo \"Código\", g.nome \"Descrição\" from norva_mat.grupo g "
        "left join norva_mat.familia f on f.codigo_familia = g.codigo_familia "
        "where g.ativo = 1");
    // The material must match the group in both group and family.
    if (!test.isEmpty())
        sql += QStringLiteral(
                   " and exists (select 1 from norva_mat.v_material vm "
                   "where vm.codigo_grupo = g.codigo_grupo "
                   "and vm.codigo_familia = g.codigo_familia and %1)")
                   .arg(test);
    // Family 0 adds no family condition, so active groups of every family are listed.
    if (family != 0) sql += QStringLiteral(" and g.codigo_familia = ") + number(family);
    return sql + QStringLiteral(" union all select 0, '<Todos>' from norva.dual");
}

QString warehouseListSql(qint64 company) {
    QString sql = QStringLiteral(
        "select a.codigo_almoxarifado \"Código\", a.nome \"Descrição\" "
        "from norva_mat.almoxarifado a "
        "where a.ativo = 1 and norva.permissao_empresa(a.codigo_empresa) = 1");
    // Company 0 leaves only the active and permission tests.
    if (company != 0) sql += QStringLiteral(" and a.codigo_empresa = ") + number(company);
    return sql + notListed(1, QStringLiteral("a.codigo_almoxarifado")) +
           QStringLiteral(" order by a.codigo_almoxarifado");
}

QString purchaseCategoryListSql() {
    return QStringLiteral(
               "select c.sequencial_categoria_entrada \"Código\", c.descricao \"Descrição\" "
               "from norva_mat.categoria_nota_entrada c where c.ativa = 1") +
           notListed(4, QStringLiteral("c.sequencial_categoria_entrada")) +
           QStringLiteral(" order by c.sequencial_categoria_entrada");
}

QString excludedAccountListSql(qint64 company, qint64 account) {
    // The exclusion follows the company test that ends accountLookupSql; the list is ordered by
    // classification.
    return accountLookupSql(company) + QStringLiteral(" and c.conta <> ") + number(account) +
           notListed(2, QStringLiteral("c.conta")) + QStringLiteral(" order by c.classificacao");
}

QString excludedGroupListSql(qint64 family, qint64 group) {
    QString sql = QStringLiteral(
                      "select g.codigo_grupo \"Código\", g.nome \"Descrição\" "
                      "from norva_mat.grupo g where g.ativo = 1 and g.codigo_grupo <> ") +
                  number(group);
    // As in the group lookup, family 0 lists active groups of every family.
    if (family != 0) sql += QStringLiteral(" and g.codigo_familia = ") + number(family);
    return sql + notListed(3, QStringLiteral("g.codigo_grupo")) +
           QStringLiteral(" order by g.codigo_familia, g.codigo_grupo");
}

}  // namespace report

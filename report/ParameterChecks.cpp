/*
 * Runs the income statement's parameter checks against the database and returns each result as
 * data for the window. It also keeps the statement texts that those checks and the parameter lists
 * use. A code check for code 0 returns its "all" name without a query. Any other code opens a
 * fresh query, binds its parameters by name and reads the first row. Refusals that stop the run
 * clear the name beside the field, while a missing group leaves that name alone.
 */
#include "report/ParameterChecks.h"

#include <stdexcept>

#include "host/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/ui/Conversions.h"
#include "report/IncomeStatementData.h"

namespace report {
namespace {

// Only companies the user may see are listed; razao_social puts the code, formatted with two
// digits, in parentheses before the name, while descricao holds the bare name.
const QString kCompanySql = QStringLiteral(
    "select e.codigo_empresa, "
    "'('||to_char(e.codigo_empresa,'00')||') '||e.razao_social razao_social, "
    "e.razao_social descricao "
    "from norva_fis.empresa e "
    "where norva.permissao_empresa(e.codigo_empresa) = 1");

// A null or zero company makes decode compare the column with itself, so every permitted company
// passes; company 3 keeps only its own warehouses.
const QString kWarehouseSql = QStringLiteral(
    "select a.codigo_almoxarifado, a.nome from norva_mat.almoxarifado a "
    "where norva.permissao_empresa(a.codigo_empresa) = 1 and a.ativo = 1 "
    "and a.codigo_empresa = decode(nvl(:codigo_empresa,0),0,a.codigo_empresa,:codigo_empresa) "
    "order by a.codigo_almoxarifado");

// The account is found in the given company or in any company that lists it as
// codigo_empresa_filial; possui_filhos comes back as a column so that checkAccount can refuse an
// account that has children.
const QString kAccountSql = QStringLiteral(
    "select c.conta, c.classificacao, c.descricao, c.ativa, "
    "norva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) possui_filhos "
    "from norva_fis.conta_contabil c "
    " where ((c.codigo_empresa = :codigo_empresa)or c.codigo_empresa in "
    "(select codigo_empresa from norva_fis.filial where codigo_empresa_filial = :codigo_empresa)) "
    "and c.conta = :conta");

const QString kFamilySql = QStringLiteral(
    "select f.codigo_familia, f.nome from norva_mat.familia f "
    "where f.codigo_familia = :codigo_familia");

const QString kGroupSql = QStringLiteral(
    "select g.codigo_grupo, g.nome, g.codigo_familia, g.ativo from norva_mat.grupo g "
    "where g.codigo_familia = decode(nvl(:codigo_familia,0),0,g.codigo_familia,:codigo_familia) "
    "and g.codigo_grupo = :codigo_grupo");

// Dates are counted from this day to give the serial number CheckPeriod takes: 1900-01-01 counts
// as 2.
const QDate kDayZero(1899, 12, 30);

// Days since 1899-12-30, the count the period check takes; 0 for a date not entered.
double dayCount(const QDate& date) {
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0;
}

void openWarehouses(pdb::Query& q, double company) {
    q.setSql(kWarehouseSql);
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(company);
    q.open();
}

CheckOutcome message(const char* text, pui::MessageIcon icon, ParameterField field, bool stops) {
    return {QString::fromUtf8(text), icon, field, stops};
}

}  // namespace

// A date not entered reaches CheckPeriod as 0; an empty message means the period passed, and
// atStart decides which date field gets the focus.
CheckOutcome checkPeriod(const QDate& start, const QDate& end) {
    const PeriodProblem problem = CheckPeriod(dayCount(start), dayCount(end));
    if (problem.message.isEmpty()) return {};
    return {problem.message, pui::MessageIcon::Warning,
            problem.atStart ? ParameterField::DataInicio : ParameterField::DataFim, true};
}

CodeCheck checkAccount(double empresa, double conta) {
    // Otherwise three refusals are tried in order: missing, inactive, then having child accounts.
    // Each stops the run and sets the shown name to an empty string rather than to no name.
    if (conta == 0) return {{}, QStringLiteral("<Todas>")};
    pdb::Query q;
    q.setSql(kAccountSql);
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(empresa);
    q.paramByName(QStringLiteral("conta")).setFloat(conta);
    q.open();
    const auto refuse = [](const char* text) -> CodeCheck {
        return {message(text, pui::MessageIcon::Warning, ParameterField::ContaContabil, true),
                QString()};
    };
    if (q.isEmpty()) return refuse("Conta Contábil inexistente!");
    if (q.fieldByName(QStringLiteral("ativa")).asInteger() == 0)
        return refuse("Conta Contábil Inativa!");
    if (q.fieldByName(QStringLiteral("possui_filhos")).asInteger() == 1)
        return refuse("Conta Contábil não é do tipo analítica!");
    return {{}, q.fieldByName(QStringLiteral("descricao")).asString()};
}

CodeCheck checkFamily(double familia) {
    if (familia == 0) return {{}, QStringLiteral("<Todas>")};
    pdb::Query q;
    q.setSql(kFamilySql);
    q.paramByName(QStringLiteral("codigo_familia")).setFloat(familia);
    q.open();
    // A missing family only warns (stops is false), yet the name beside the field is still
    // cleared.
    if (q.isEmpty())
        return {message("Família inválida ou não cadastrada!", pui::MessageIcon::Warning,
                        ParameterField::Familia, false),
                QString()};
    return {{}, q.fieldByName(QStringLiteral("nome")).asString()};
}

CodeCheck checkGroup(double familia, double grupo) {
    if (grupo == 0) return {{}, QStringLiteral("<Todos>")};
    pdb::Query q;
    q.setSql(kGroupSql);
    q.paramByName(QStringLiteral("codigo_familia")).setFloat(familia);
    q.paramByName(QStringLiteral("codigo_grupo")).setFloat(grupo);
    q.open();
    // A group missing from the family gets no name (nullopt), so the field keeps what it showed,
    // and the run goes on.
    if (q.isEmpty())
        return {message("Grupo inválido ou não cadastrado!", pui::MessageIcon::Warning,
                        ParameterField::Grupo, false),
                std::nullopt};
    // An existing but inactive group is the only check here with the Error icon; it stops the run
    // and clears the name.
    if (q.fieldByName(QStringLiteral("ativo")).asInteger() != 1)
        return {message("Atenção! Grupo Informado não está ativo!", pui::MessageIcon::Error,
                        ParameterField::Grupo, true),
                QString()};
    return {{}, q.fieldByName(QStringLiteral("nome")).asString()};
}

CheckOutcome noWarehouse() {
    return message("Atenção! O Almoxarifado deve ser informado!.", pui::MessageIcon::Warning,
                   ParameterField::Almoxarifado, true);
}

CheckOutcome noData() {
    return message(
        "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!.",
        pui::MessageIcon::Information, ParameterField::None, true);
}

QList<Warehouse> companyWarehouses(double company) {
    pdb::Query q;
    openWarehouses(q, company);
    QList<Warehouse> warehouses;
    // Column 0 is the warehouse code and column 1 its name; the statement's order by keeps them
    // ascending.
    for (q.first(); !q.eof(); q.next())
        warehouses.append({int(q.field(0).asInteger()), q.field(1).asString()});
    return warehouses;
}

QStringList loadCompanyWarehouses(double company) {
    // Read whole before the list is replaced, so the clear and the inserts are one transaction.
    QStringList codes;
    QVariantList values;
    // Each code goes out twice: as decimal text for the memo lines and as an integer for the
    // IN-list.
    for (const Warehouse& w : companyWarehouses(company)) {
        codes << QString::number(w.code);
        values << QVariant(w.code);
    }
    WriteInList(kWarehouses, values);
    return codes;
}

ListedCodes copyLinesToInList(const QStringList& lines, int key, bool trimLines) {
    QStringList listed;
    ListedCodes result;
    for (const QString& line : lines) {
        // With trimLines a line of spaces is skipped; without it only a line with no characters
        // is. In both cases the line converted and listed is the untrimmed one.
        if ((trimLines ? line.trimmed() : line).isEmpty()) continue;
        result.codes << pui::textToInteger(line);
        listed << line;
    }
    writeInList(key, result.codes);
    // Lines "12", "" and "7" give the codes 12 and 7 and the text "12,7": the comma has no space,
    // and skipped lines leave no gap.
    result.text = listed.join(u',');
    return result;
}

QString companyListSql(bool withAll) {
    // With withAll the union is sorted by the result column codigo_empresa, which puts the added
    // row 0 before any company with a positive code.
    if (!withAll) return kCompanySql + QStringLiteral(" order by e.codigo_empresa");
    return QStringLiteral(
               "select 0 codigo_empresa, ' <Todas>' razao_social, "
               "' <Todas>' descricao from norva.dual union all ") +
           kCompanySql + QStringLiteral(" order by codigo_empresa");
}

// These accessors return the very texts the checks run.
QString warehouseSql() {
    return kWarehouseSql;
}

QString accountCheckSql() {
    return kAccountSql;
}

QString familyCheckSql() {
    return kFamilySql;
}

QString groupCheckSql() {
    return kGroupSql;
}

}  // namespace report

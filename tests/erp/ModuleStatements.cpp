/*
 * Supplies the report module's own statements to the schema tests as named pairs of a label and
 * the SQL the report and errors functions build. It also runs the module's shared routines inside
 * one test connection, and gives one parameter map that covers the bind names of every statement.
 * Each list is built anew on every call. The label only serves failure messages, and the order
 * matters only where a test picks an entry by position: the profit-figure list ends with net
 * profit.
 */
#include "tests/erp/ModuleStatements.h"

#include "errors/ErrorStatements.h"
#include "host/U_NORVA.h"
#include "platform/db/Database.h"
#include "report/IncomeStatementSql.h"
#include "report/ParameterChecks.h"
#include "report/ParameterLookupSql.h"

// The movement query is returned on its own because the tests check its columns and totals, not
// only that it runs.
QString movementQuery() {
    return report::relatorioSql();
}

// Keep Qr_LucroLiquido last: the figure test takes figures.back() as the net-profit statement and
// checks its single row.
std::vector<ModuleStatement> figureStatements() {
    return {{"Qr_Recebimentos", report::recebimentosSql()},
            {"Qr_Pagamento", report::pagamentoSql()},
            {"Qr_DespesaContabil", report::despesaContabilSql()},
            {"Qr_LucroBrutoAtualizado", report::lucroBrutoAtualizadoSql()},
            {"Qr_LucroLiquido", report::lucroLiquidoSql()}};
}

// The checks and lookups are built with fixed sample arguments, so each entry is one concrete form
// of the SQL; excludedGroupListSql(0, 0) covers the all-zero arguments.
std::vector<ModuleStatement> windowStatements() {
    return {{"Q_Empresa", report::companyListSql(false)},
            {"Q_EmpresaLocal", report::companyListSql(true)},
            {"LoadCompanyWarehouses", report::warehouseSql()},
            {"Account check", report::accountCheckSql()},
            {"Family check", report::familyCheckSql()},
            {"Group check", report::groupCheckSql()},
            {"Account lookup", report::accountLookupSql(1)},
            {"Family lookup", report::familyLookupSql(QStringLiteral("P"))},
            {"Group lookup", report::groupLookupSql(QStringLiteral("M"), 7)},
            {"Warehouse list lookup", report::warehouseListSql(1)},
            {"Category list lookup", report::purchaseCategoryListSql()},
            {"Excluded account list lookup", report::excludedAccountListSql(1, 10)},
            {"Excluded group list lookup", report::excludedGroupListSql(0, 0)},
            {"MENSAGEM_ERRO", errors::userMessageSql()},
            {"grava_inconsistencia", errors::recordInconsistenciesBlock()},
            {"Q_Inconsistencia", errors::inconsistenciesSql()},
            {"zera_inconsistencia", errors::clearInconsistenciesBlock()}};
}

void runSharedRoutines(pdb::Connection& connection) {
    // The routines below take no connection, so the test's connection is adopted under kDataBase
    // first; without this they would not run in the test's session.
    pdb::Database database(pdb::kDataBase);
    database.adopt(&connection);
    CompanyNameOrAll(1);
    (void)LoadCompanyLogo();
    CurrentDbUser();
    CurrentCompanyCode();
    ServerDateTime();
    // Key 9 is cleared first, then given the number 17 and the text "17"; the test expects exactly
    // two rows under key 9 afterwards, so a repeat run must not pile rows up.
    ClearInList(9);
    AddInListValue(9, QVariant(17));
    AddInListValue(9, QVariant(QStringLiteral("17")));
    TakeSessionParams();
}

// The names are the union of the bind names across all lists; a statement that takes fewer ignores
// the rest.
pdb::ParamMap modulePlausibleParams(const QDate& first, const QDate& last) {
    using pdb::ParamValue;
    const auto day = [](const QDate& d) { return ParamValue::fromDateTime(QDateTime(d, QTime())); };
    // Example with the tests' year 2025: data_base is last + 10 days, 2026-01-10. The net-profit
    // test expects 12.5 from lucro_bruto 1000, total_despesas 500 and valor_venda 4000, that is
    // (1000 - 500) / 4000 as a percentage. chave 9 and dados "17" match the IN-list key used in
    // runSharedRoutines, and key "1" carries a database error text for a statement bound by :1.
    return {
        {"data_inicial", day(first)},
        {"data_final", day(last)},
        {"data_base", day(last.addDays(10))},
        {"codigo_empresa", ParamValue::fromFloat(1)},
        {"codigo_empresa_local", ParamValue::fromFloat(0)},
        {"codigo_familia", ParamValue::fromFloat(0)},
        {"codigo_grupo", ParamValue::fromFloat(0)},
        {"codigo_empenho", ParamValue::fromFloat(0)},
        {"tipo", ParamValue::fromText("P")},
        {"tipo_data", ParamValue::fromText("V")},
        {"lucro_bruto", ParamValue::fromFloat(1000)},
        {"desconto_cliente", ParamValue::fromFloat(100)},
        {"juros_cliente", ParamValue::fromFloat(20)},
        {"desconto_fornecedor", ParamValue::fromFloat(30)},
        {"juros_fornecedor", ParamValue::fromFloat(10)},
        {"total_despesas", ParamValue::fromFloat(500)},
        {"valor_venda", ParamValue::fromFloat(4000)},
        {"empresa", ParamValue::fromFloat(1)},
        {"chave", ParamValue::fromInteger(9)},
        {"dados", ParamValue::fromText("17")},
        {"conta", ParamValue::fromFloat(10)},
        {"1", ParamValue::fromText("ORA-00942: table or view does not exist")},
    };
}

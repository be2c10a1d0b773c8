/*
 * Runs the six statement queries against one database and copies an open query into a ResultTable.
 * openRelatorio sets the group query's SQL and parameters and opens it. Its after-open handler
 * then copies the company and period into the receipts, payments and expense queries, opens them
 * in that order, and hands their figures to openProfit. openProfit opens the adjusted gross profit
 * query and feeds its result into the net-profit query. The choices fields this chain reads must
 * be set before openRelatorio.
 */
#include "report/IncomeStatementData.h"

#include "host/U_NORVA.h"
#include "report/IncomeStatementSql.h"

namespace report {

namespace {

// Carries a value of any type from one query's parameter to another's; a null clears the target
// instead of setting 0.
void setParam(pdb::Query& q, const QString& name, const pdb::ParamValue& v) {
    pdb::Param p = q.paramByName(name);
    switch (v.type) {
        case pdb::ParamType::Null:
            p.clear();
            break;
        case pdb::ParamType::Float:
            p.setFloat(v.value.toDouble());
            break;
        case pdb::ParamType::Integer:
            p.setInteger(v.value.toLongLong());
            break;
        case pdb::ParamType::DateTime:
            p.setDateTime(v.value.toDateTime());
            break;
        case pdb::ParamType::Text:
            p.setText(v.value.toString());
            break;
    }
}

}  // namespace

// A closed query gives a table with neither columns nor rows. Reading walks the cursor from the
// first row and leaves it past the last.
ResultTable tableOf(pdb::Query& q) {
    ResultTable t;
    if (!q.active()) return t;
    for (int i = 0; i < q.fieldCount(); ++i) t.columns << q.field(i).name();
    for (q.first(); !q.eof(); q.next()) {
        QVariantList row;
        row.reserve(t.columns.size());
        for (int i = 0; i < q.fieldCount(); ++i) row << q.field(i).asVariant();
        t.rows << row;
    }
    return t;
}

// Passes the codes as integer variants under key to WriteInList.
void writeInList(int key, const QList<int>& codes) {
    QVariantList values;
    for (int code : codes) values << QVariant(code);
    WriteInList(key, values);
}

IncomeStatementData::IncomeStatementData(const QString& databaseName)
    : Qr_Relatorio(databaseName),
      Qr_Recebimentos(databaseName),
      Qr_Pagamento(databaseName),
      Qr_DespesaContabil(databaseName),
      Qr_LucroBrutoAtualizado(databaseName),
      Qr_LucroLiquido(databaseName) {
    // The default SQL set here is replaced by the period's own before each open.
    Qr_Relatorio.setSql(relatorioSql());
    Qr_Recebimentos.setSql(recebimentosSql());
    Qr_Pagamento.setSql(pagamentoSql());
    Qr_DespesaContabil.setSql(despesaContabilSql());
    Qr_LucroBrutoAtualizado.setSql(lucroBrutoAtualizadoSql());
    Qr_LucroLiquido.setSql(lucroLiquidoSql());
    // These hooks chain the queries: opening the group query opens the rest, and opening the
    // expense query sets the region's visibility.
    Qr_Relatorio.afterOpen = [this](pdb::Query& q) { Qr_RelatorioAfterOpen(q); };
    Qr_DespesaContabil.afterOpen = [this](pdb::Query& q) { Qr_DespesaContabilAfterOpen(q); };
}

void IncomeStatementData::openRelatorio(const MovementParams& params) {
    // Closed first so that the new SQL and parameters apply to the next open.
    Qr_Relatorio.close();
    // A long period reads the purchase items by a join, as its receipts reach their titles.
    Qr_Relatorio.setSql(
        relatorioSql(titleReachFor(params.dataInicial.date(), params.dataFinal.date())));
    Qr_Relatorio.paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(params.codigoEmpresa);
    Qr_Relatorio.paramByName(QStringLiteral("DATA_INICIAL")).setDateTime(params.dataInicial);
    Qr_Relatorio.paramByName(QStringLiteral("DATA_FINAL")).setDateTime(params.dataFinal);
    Qr_Relatorio.paramByName(QStringLiteral("CODIGO_FAMILIA")).setFloat(params.codigoFamilia);
    Qr_Relatorio.paramByName(QStringLiteral("CODIGO_GRUPO")).setFloat(params.codigoGrupo);
    Qr_Relatorio.paramByName(QStringLiteral("TIPO")).setText(params.tipo);
    // Triggers Qr_RelatorioAfterOpen through the hook set in the constructor.
    Qr_Relatorio.open();
}

void IncomeStatementData::Qr_RelatorioAfterOpen(pdb::Query& DataSet) {
    // Read back from the group query's own parameters, so the other queries get the same values
    // and types, nulls included.
    const pdb::ParamValue empresa = DataSet.paramByName(QStringLiteral("CODIGO_EMPRESA")).value();
    const pdb::ParamValue inicio = DataSet.paramByName(QStringLiteral("DATA_INICIAL")).value();
    const pdb::ParamValue fim = DataSet.paramByName(QStringLiteral("DATA_FINAL")).value();

    // The parameters that receipts, payments and expenses share.
    auto setPeriod = [&](pdb::Query& q) {
        q.close();
        setParam(q, QStringLiteral("CODIGO_EMPRESA"), empresa);
        setParam(q, QStringLiteral("DATA_INICIAL"), inicio);
        setParam(q, QStringLiteral("DATA_FINAL"), fim);
        q.paramByName(QStringLiteral("DATA_BASE")).setDateTime(choices.dataBase);
        q.paramByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).setFloat(choices.codigoEmpresaLocal);
    };

    // A long period reaches the titles of the receipts, payments and expenses by a join.
    const TitleReach titles =
        titleReachFor(inicio.value.toDateTime().date(), fim.value.toDateTime().date());
    // Each query is closed before its SQL changes, and all three share the reach computed once
    // above.
    Qr_Recebimentos.close();
    Qr_Recebimentos.setSql(recebimentosSql(titles));
    Qr_Pagamento.close();
    Qr_Pagamento.setSql(pagamentoSql(titles));
    Qr_DespesaContabil.close();
    Qr_DespesaContabil.setSql(despesaContabilSql(titles));

    // Receipts and payments must be open before step 4 reads their fields; opening the expenses
    // also runs Qr_DespesaContabilAfterOpen.
    setPeriod(Qr_Recebimentos);  // 1
    Qr_Recebimentos.open();

    setPeriod(Qr_Pagamento);  // 2
    Qr_Pagamento.open();

    setPeriod(Qr_DespesaContabil);  // 3
    Qr_DespesaContabil.paramByName(QStringLiteral("CODIGO_EMPENHO"))
        .setFloat(choices.codigoEmpenho);
    Qr_DespesaContabil.paramByName(QStringLiteral("TIPO_DATA")).setText(choices.tipoData);
    Qr_DespesaContabil.open();

    ProfitInputs in;  // 4 and 5
    // Fields are read from each query's current row, which is the first after opening.
    in.lucroBruto = DataSet.fieldByName(QStringLiteral("LUCRO_BRUTO")).asFloat();
    in.descontoCliente = Qr_Recebimentos.fieldByName(QStringLiteral("DESCONTO")).asFloat();
    in.jurosCliente = Qr_Recebimentos.fieldByName(QStringLiteral("ACRESCIMO")).asFloat();
    in.descontoFornecedor =
        Qr_Pagamento.fieldByName(QStringLiteral("PAGAMENTO_DESCONTO")).asFloat();
    in.jurosFornecedor = Qr_Pagamento.fieldByName(QStringLiteral("PAGAMENTO_ACRESCIMO")).asFloat();
    // An empty expense result reads as 0.
    in.totalDespesas = Qr_DespesaContabil.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat();
    in.valorVenda = DataSet.fieldByName(QStringLiteral("VALOR_TOTAL_VENDA")).asFloat();
    openProfit(in);
}

void IncomeStatementData::openProfit(const ProfitInputs& in) {
    pdb::Query& bruto = Qr_LucroBrutoAtualizado;
    bruto.close();
    bruto.paramByName(QStringLiteral("LUCRO_BRUTO")).setFloat(in.lucroBruto);
    bruto.paramByName(QStringLiteral("DESCONTO_CLIENTE")).setFloat(in.descontoCliente);
    bruto.paramByName(QStringLiteral("JUROS_CLIENTE")).setFloat(in.jurosCliente);
    bruto.paramByName(QStringLiteral("DESCONTO_FORNECEDOR")).setFloat(in.descontoFornecedor);
    bruto.paramByName(QStringLiteral("JUROS_FORNECEDOR")).setFloat(in.jurosFornecedor);
    bruto.open();

    // The adjusted gross profit query is already open here, because this query takes its
    // LUCRO_BRUTO_ATUALIZADO as input.
    pdb::Query& liquido = Qr_LucroLiquido;
    liquido.close();
    liquido.paramByName(QStringLiteral("LUCRO_BRUTO"))
        .setFloat(bruto.fieldByName(QStringLiteral("LUCRO_BRUTO_ATUALIZADO")).asFloat());
    liquido.paramByName(QStringLiteral("TOTAL_DESPESAS")).setFloat(in.totalDespesas);
    liquido.paramByName(QStringLiteral("VALOR_VENDA")).setFloat(in.valorVenda);
    liquido.open();
}

void IncomeStatementData::Qr_DespesaContabilAfterOpen(pdb::Query& DataSet) {
    // An expense result without rows sets ppRegion1Visible to false.
    ppRegion1Visible = !DataSet.isEmpty();
}

}  // namespace report

#pragma once
// The statements of the income statement's data sets, in the ERP database's Oracle SQL. The
// data layer adapts them to the engine behind the connection; nothing here knows the engine.

#include <QString>

namespace report {

// One row per product group: stock at the start and end of the period, purchases and net sales,
// each as quantity, weight and value, and the report-wide totals VALOR_TOTAL_VENDA, SALDO and
// LUCRO_BRUTO repeated on every row.
QString relatorioSql();

// The stock branch of relatorioSql before grouping: one row per listed stock record (group,
// warehouse, material) with its quantity, weight and value on the day before the period and on
// its last day.
QString stockRecordsSql();

// One row: ACRESCIMO, DESCONTO of the receipts of receivable titles.
QString recebimentosSql();

// One row: PAGAMENTO_ACRESCIMO, PAGAMENTO_DESCONTO of the payments of payable titles.
QString pagamentoSql();

// One row per expense account: CODIGO_EMPENHO, CONTA_CONTABIL, VALOR, VALOR_TOTAL, PERCENTUAL.
QString despesaContabilSql();

// One row: LUCRO_BRUTO, LUCRO_BRUTO_ATUALIZADO.
QString lucroBrutoAtualizadoSql();

// One row: LUCRO_BRUTO, LUCRO_LIQUIDO, TRANSF_LUCROS_PREJUIZOS, SALDO_APURADO_PERIODO,
// PERC_SOBRE_FATURAMENTO.
QString lucroLiquidoSql();

}  // namespace report

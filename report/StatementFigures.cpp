/*
 * Converts an IncomeStatement into plain figures: group rows become GroupFigures, with missing
 * values read as zero, while the totals come from the profit summary and from the first row of the
 * report tables. Group cost and gross profit are derived here and rounded with cleanFigure.
 */
#include "report/StatementFigures.h"

#include <cmath>

#include "report/IncomeStatement.h"

namespace report {

double cleanFigure(double v) {
    // Rounds to six decimals; for example, 0.1 + 0.2, stored as 0.30000000000000004, becomes 0.3.
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;  // no "-0"
}

double GroupFigures::custo() const {
    return cleanFigure(valorEstoqueInicial + compraValor - valorEstoqueFinal);
}

double GroupFigures::lucroBruto() const {
    return cleanFigure(vendaValor - custo());
}

std::optional<double> GroupFigures::margem() const {
    // Without sales the margin is empty. The profit it uses is already rounded.
    if (vendaValor == 0) return std::nullopt;
    return lucroBruto() / vendaValor * 100;
}

GroupFigures groupFigures(const GroupRow& row) {
    return {row.codigoGrupo,
            row.nomeGrupo,
            row.estoqueInicial.valor.value_or(0),
            row.compra.valor.value_or(0),
            row.venda.valor.value_or(0),
            row.estoqueFinal.valor.value_or(0)};
}

StatementFigures statementFigures(const IncomeStatement& s) {
    StatementFigures f;
    for (const GroupRow& row : s.groups) f.grupos << groupFigures(row);
    f.vendas = s.profit.valorTotalVenda;
    // The cost total and the expense total are read from the first row of the report tables, not
    // summed from the groups or accounts.
    f.custo = s.tables.Qr_Relatorio.value(0, QStringLiteral("SALDO")).toDouble();
    f.lucroBruto = s.profit.lucroBruto;
    f.descontoClientes = s.profit.descontoCliente;
    f.jurosClientes = s.profit.jurosCliente;
    f.descontoFornecedores = s.profit.descontoFornecedor;
    f.jurosFornecedores = s.profit.jurosFornecedor;
    f.lucroBrutoAtualizado = s.profit.lucroBrutoAtualizado;
    for (const Expense& e : s.expenses)
        f.despesas << ExpenseFigure{e.codigoEmpenho, e.contaContabil, e.valor.value_or(0)};
    f.totalDespesas =
        s.tables.Qr_DespesaContabil.value(0, QStringLiteral("VALOR_TOTAL")).toDouble();
    f.lucroLiquido = s.netProfit.lucroLiquido.value_or(0);
    f.percSobreFaturamento = s.netProfit.percSobreFaturamento.value_or(0);
    return f;
}

}  // namespace report

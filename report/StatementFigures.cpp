#include "report/StatementFigures.h"

#include <cmath>

#include "report/IncomeStatementData.h"

namespace report {
namespace {

double field(pdb::Query& q, const char* name) {
    if (!q.active() || q.isEmpty()) return 0;
    return q.fieldByName(QLatin1String(name)).asFloat();
}

}  // namespace

double cleanFigure(double v) {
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
    if (vendaValor == 0) return std::nullopt;
    return lucroBruto() / vendaValor * 100;
}

GroupFigures readGroupFigures(pdb::Query& groups) {
    GroupFigures g;
    g.codigo = field(groups, "CODIGO_GRUPO");
    g.nome = groups.fieldByName(QStringLiteral("NOME_GRUPO")).asString();
    g.valorEstoqueInicial = field(groups, "VALOR_ESTOQUE_INICIAL");
    g.compraValor = field(groups, "COMPRA_VALOR");
    g.vendaValor = field(groups, "VENDA_VALOR");
    g.valorEstoqueFinal = field(groups, "VALOR_ESTOQUE_FINAL");
    return g;
}

StatementFigures readStatementFigures(IncomeStatementData& data) {
    StatementFigures f;
    pdb::Query& groups = data.Qr_Relatorio;
    if (groups.active()) {
        for (groups.first(); !groups.eof(); groups.next()) f.grupos << readGroupFigures(groups);
        groups.first();  // the totals are the same on every row
    }
    f.vendas = field(groups, "VALOR_TOTAL_VENDA");
    f.custo = field(groups, "SALDO");
    f.lucroBruto = field(groups, "LUCRO_BRUTO");
    f.descontoClientes = field(data.Qr_Recebimentos, "DESCONTO");
    f.jurosClientes = field(data.Qr_Recebimentos, "ACRESCIMO");
    f.descontoFornecedores = field(data.Qr_Pagamento, "PAGAMENTO_DESCONTO");
    f.jurosFornecedores = field(data.Qr_Pagamento, "PAGAMENTO_ACRESCIMO");
    f.lucroBrutoAtualizado = field(data.Qr_LucroBrutoAtualizado, "LUCRO_BRUTO_ATUALIZADO");
    pdb::Query& expenses = data.Qr_DespesaContabil;
    if (expenses.active()) {
        for (expenses.first(); !expenses.eof(); expenses.next()) {
            ExpenseFigure e;
            const pdb::Field code = expenses.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
            if (!code.isNull()) e.codigo = code.asFloat();
            e.conta = expenses.fieldByName(QStringLiteral("CONTA_CONTABIL")).asString();
            e.valor = field(expenses, "VALOR");
            f.despesas << e;
        }
        expenses.first();
    }
    f.totalDespesas = field(expenses, "VALOR_TOTAL");
    f.lucroLiquido = field(data.Qr_LucroLiquido, "LUCRO_LIQUIDO");
    f.percSobreFaturamento = field(data.Qr_LucroLiquido, "PERC_SOBRE_FATURAMENTO");
    return f;
}

}  // namespace report

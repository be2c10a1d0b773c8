/*
 * Turns the run's raw result tables into the statement's typed parts and answers the header's
 * label lookups. fromTables reads the group table row by row into GroupRow values, each with its
 * roll-forward check. It takes the profit figures from the first row of the one-row tables and
 * lists the expenses and the net-profit figures. A missing row or column reads as null, which
 * becomes an empty optional or 0, and column names match regardless of case.
 */
#include "report/IncomeStatement.h"

#include <cmath>

namespace report {
namespace {

std::optional<double> figure(const ResultTable& t, int row, const char* column) {
    const QVariant v = t.value(row, QString::fromLatin1(column));
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// Reads the first row only; an empty table or an absent column gives 0.
double amount(const ResultTable& t, const char* column) {
    return figure(t, 0, column).value_or(0);
}

StockFigures stock(const ResultTable& t, int row, const char* quantidade, const char* peso,
                   const char* valor) {
    return {figure(t, row, quantidade), figure(t, row, peso), figure(t, row, valor)};
}

// Sums of floating-point figures leave noise in the last digits: a difference is kept to the
// thousandth of a unit of weight and to the cent, divided rather than multiplied back so that it
// is the double nearest the decimal figure and prints as such (289.9, not 289.90000000000003).
double roundTo(double v, double unit) {
    // With unit 0.01, steps is 100: 289.90000000000003 becomes 28990 steps, then 289.9.
    const double steps = std::round(1 / unit);
    const double r = std::round(v * steps) / steps;
    return r == 0 ? 0 : r;  // no "-0"
}

GroupCheck checkOf(const GroupRow& g) {
    const auto v = [](const std::optional<double>& x) { return x.value_or(0); };
    // Null figures count as 0.
    const double openingWeight = v(g.estoqueInicial.peso) + v(g.compra.peso);
    const double openingValue = v(g.estoqueInicial.valor) + v(g.compra.valor);
    const double weight = openingWeight - v(g.venda.peso) - v(g.estoqueFinal.peso);
    const double closingWeight = v(g.estoqueFinal.peso);
    // Opening 10 kg at 100 plus purchases of 30 kg at 300 give 10 per kg; selling 25 and closing
    // 14 leaves 1 kg worth 10. With no weight in and none at close, the cost is 0.
    const double unitCost = openingWeight > 0   ? openingValue / openingWeight
                            : closingWeight > 0 ? v(g.estoqueFinal.valor) / closingWeight
                                                : 0;
    return {g.codigoGrupo, g.nomeGrupo, roundTo(weight, 0.001), roundTo(weight * unitCost, 0.01)};
}

// The header's labels and the texts they show.
const std::pair<const char*, QString StatementHeader::*> kHeaderLabels[] = {
    {"ppEmpresaLocal", &StatementHeader::empresaLocal},
    {"ppEmpresa", &StatementHeader::empresa},
    {"ppPeriodo", &StatementHeader::periodo},
    {"ppDataBase", &StatementHeader::dataBase},
    {"ppRelativo", &StatementHeader::relativo},
    {"ppContaContabil", &StatementHeader::contaContabil},
    {"ppAlmoxarifado", &StatementHeader::almoxarifado},
    {"ppFamilia", &StatementHeader::familia},
    {"ppGrupo", &StatementHeader::grupo},
    {"ppDesconsiderarContas", &StatementHeader::desconsiderarContas},
    {"ppDesconsiderarGrupos", &StatementHeader::desconsiderarGrupos},
    {"ppCategoriaCompra", &StatementHeader::categoriaCompra},
    {"ppTipoGrupo", &StatementHeader::tipoGrupo},
};

}  // namespace

const QStringList& StatementHeader::labels() {
    // Built once, on the first call, in the order of kHeaderLabels.
    static const QStringList names = [] {
        QStringList all;
        for (const auto& [label, text] : kHeaderLabels) all << QString::fromLatin1(label);
        return all;
    }();
    return names;
}

std::optional<QString> StatementHeader::forLabel(const QString& label) const {
    // The match is exact and case-sensitive; the member pointer picks this header's text.
    for (const auto& [name, text] : kHeaderLabels)
        if (label == QLatin1String(name)) return this->*text;
    return std::nullopt;
}

int ResultTable::column(const QString& name) const {
    // When two columns' names differ only in case, the first one wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ResultTable::value(int row, const QString& name) const {
    const int c = column(name);
    // A row shorter than the column list also yields null.
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size()) return {};
    return rows[row][c];
}

void IncomeStatement::fromTables() {
    const ResultTable& movement = tables.Qr_Relatorio;
    // Cleared first so that a second call rebuilds the lists rather than appending to them; groups
    // and conferencia stay index for index.
    groups.clear();
    conferencia.clear();
    for (int r = 0; r < movement.rows.size(); ++r) {
        GroupRow g;
        // A group with no code reads as 0.
        g.codigoGrupo = figure(movement, r, "CODIGO_GRUPO").value_or(0);
        g.nomeGrupo = movement.value(r, QStringLiteral("NOME_GRUPO")).toString();
        g.estoqueInicial = stock(movement, r, "QUANTIDADE_ESTOQUE_INICIAL", "PESO_ESTOQUE_INICIAL",
                                 "VALOR_ESTOQUE_INICIAL");
        g.compra = stock(movement, r, "COMPRA_QUANTIDADE", "COMPRA_PESO", "COMPRA_VALOR");
        g.venda = stock(movement, r, "VENDA_QUANTIDADE", "VENDA_PESO", "VENDA_VALOR");
        g.estoqueFinal = stock(movement, r, "QUANTIDADE_ESTOQUE_FINAL", "PESO_ESTOQUE_FINAL",
                               "VALOR_ESTOQUE_FINAL");
        groups << g;
        conferencia << checkOf(g);
    }

    // The totals of the movement query are the same on every row.
    profit.valorTotalVenda = amount(movement, "VALOR_TOTAL_VENDA");
    profit.lucroBruto = amount(movement, "LUCRO_BRUTO");
    // Receipts and payments are one-row tables; a missing row gives 0 in the profit block.
    profit.descontoCliente = amount(tables.Qr_Recebimentos, "DESCONTO");
    profit.jurosCliente = amount(tables.Qr_Recebimentos, "ACRESCIMO");
    profit.descontoFornecedor = amount(tables.Qr_Pagamento, "PAGAMENTO_DESCONTO");
    profit.jurosFornecedor = amount(tables.Qr_Pagamento, "PAGAMENTO_ACRESCIMO");
    profit.lucroBrutoAtualizado = amount(tables.Qr_LucroBrutoAtualizado, "LUCRO_BRUTO_ATUALIZADO");

    const ResultTable& despesas = tables.Qr_DespesaContabil;
    expenses.clear();
    for (int r = 0; r < despesas.rows.size(); ++r)
        expenses << Expense{figure(despesas, r, "CODIGO_EMPENHO"),
                            despesas.value(r, QStringLiteral("CONTA_CONTABIL")).toString(),
                            figure(despesas, r, "VALOR"), figure(despesas, r, "PERCENTUAL")};

    const ResultTable& net = tables.Qr_LucroLiquido;
    // An empty net-profit table leaves all four figures empty.
    netProfit = {figure(net, 0, "LUCRO_LIQUIDO"), figure(net, 0, "PERC_SOBRE_FATURAMENTO"),
                 figure(net, 0, "TRANSF_LUCROS_PREJUIZOS"),
                 figure(net, 0, "SALDO_APURADO_PERIODO")};
}

}  // namespace report

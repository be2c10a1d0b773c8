#pragma once
// The figures of one income statement that period analysis compares: each group's stock,
// purchase and sales values with its cost of goods sold, gross profit and margin, the totals,
// the four discount and interest adjustments, the expenses by account and the net profit.

#include <QList>
#include <QString>
#include <optional>

namespace report {

struct GroupRow;
struct IncomeStatement;

struct GroupFigures {
    double codigo = 0;
    QString nome;
    double valorEstoqueInicial = 0, compraValor = 0, vendaValor = 0, valorEstoqueFinal = 0;

    // Opening value + purchases − closing value, as the statement's SALDO does for the total.
    double custo() const;
    double lucroBruto() const;  // sales value − that cost
    // Gross profit as a percentage of the group's sales; none without sales.
    std::optional<double> margem() const;
};

struct ExpenseFigure {
    std::optional<double> codigo;  // none for the payments without an account
    QString conta;
    double valor = 0;
};

struct StatementFigures {
    QList<GroupFigures> grupos;
    double vendas = 0;      // VALOR_TOTAL_VENDA
    double custo = 0;       // SALDO
    double lucroBruto = 0;  // LUCRO_BRUTO
    double descontoClientes = 0, jurosClientes = 0;
    double descontoFornecedores = 0, jurosFornecedores = 0;
    double lucroBrutoAtualizado = 0;
    QList<ExpenseFigure> despesas;
    double totalDespesas = 0;
    double lucroLiquido = 0;
    double percSobreFaturamento = 0;
};

GroupFigures groupFigures(const GroupRow& row);
// The figures of a statement (one without rows gives zeros and no groups).
StatementFigures statementFigures(const IncomeStatement& statement);

// Removes the noise that sums of binary floating-point figures leave beyond the sixth decimal,
// the precision the statement's stock values are rounded to.
double cleanFigure(double v);

}  // namespace report

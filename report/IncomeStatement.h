#pragma once
// IncomeStatement: one income statement as a value, the result of one run
// (report/IncomeStatementRun.h). Everything an output needs is here, computed once: the
// parameters the run used, the header texts as the printed report shows them, the group table,
// the profit block, the expense list, the net-profit block, the roll-forward check of each
// group, and who ran it when. The printed report, the JSON, the workbook and any later output
// (a period analysis reads one statement per month) read this value and nothing else; none of
// them goes back to the database, a query's parameters or a printed label.
//
// A figure the statements left null (a group without stock, an expense without account) is an
// empty optional: outputs show it as the report does, blank.

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "report/IncomeStatementParameters.h"

namespace report {

// A result set as the statement returned it: the columns in the engine's order and names, each
// row's values as read (numbers, texts, moments, nulls). Outputs that list every column (the
// JSON) and the report's pipelines read these; the typed parts below are made from them.
struct ResultTable {
    QStringList columns;
    QList<QVariantList> rows;

    // The column's position (case-insensitive), -1 when there is none.
    int column(const QString& name) const;
    // The value at row and column name; null when either is missing.
    QVariant value(int row, const QString& name) const;
};

// The six result sets of a run, named as the run's data sets are.
struct StatementTables {
    ResultTable Qr_Relatorio;             // the group table, one row per group
    ResultTable Qr_Recebimentos;          // discounts and interest of receipts, one row
    ResultTable Qr_Pagamento;             // discounts and interest of payments, one row
    ResultTable Qr_DespesaContabil;       // the expense list
    ResultTable Qr_LucroBrutoAtualizado;  // the gross profit adjusted, one row
    ResultTable Qr_LucroLiquido;          // the net profit, one row
};

// The header lines as the printed report shows them, each text whole ("01/01/2024 a
// 31/01/2024", "110 - Aluguel", "1,2").
struct StatementHeader {
    QString empresaLocal, empresa;
    QString periodo, dataBase, relativo;
    QString contaContabil, almoxarifado, categoriaCompra, tipoGrupo;
    QString familia, grupo;
    QString desconsiderarContas, desconsiderarGrupos;

    // The names of the printed report's labels that show a header text ("ppPeriodo", ...).
    static const QStringList& labels();
    // The text a label shows; none for a label that is not one of labels().
    std::optional<QString> forLabel(const QString& label) const;
};

// Quantity, weight and value of one column group of the table (opening stock, purchases,
// sales, closing stock).
struct StockFigures {
    std::optional<double> quantidade, peso, valor;
};

struct GroupRow {
    double codigoGrupo = 0;
    QString nomeGrupo;
    StockFigures estoqueInicial, compra, venda, estoqueFinal;
};

// The block under the table: the gross profit and what discounts and interest make of it.
struct ProfitBlock {
    double valorTotalVenda = 0;  // the sales of every group, what the net profit's share reads
    double lucroBruto = 0;
    double descontoCliente = 0, jurosCliente = 0;        // of receipts
    double descontoFornecedor = 0, jurosFornecedor = 0;  // of payments
    double lucroBrutoAtualizado = 0;
};

struct Expense {
    std::optional<double> codigoEmpenho;  // none: payments without an account
    QString contaContabil;
    std::optional<double> valor, percentual;
};

struct NetProfit {
    std::optional<double> lucroLiquido, percSobreFaturamento, transfLucrosPrejuizos,
        saldoApuradoPeriodo;
};

// What opening stock plus purchases less sales less closing stock leaves over in a group
// ("conferência"): zero where the stock follows the documents; elsewhere the count
// adjustments, losses, bonus shipments and unit mismatches that the statement does not show.
// The value is the weight at the group's average cost of the period (opening plus purchases),
// or of its closing stock when the period has neither; weight to the thousandth, value to the
// cent.
struct GroupCheck {
    double codigoGrupo = 0;
    QString nomeGrupo;
    double diferencaPeso = 0, diferencaValor = 0;
};

struct IncomeStatement {
    // The parameters the run used, with the names its checks found for the codes.
    IncomeStatementParameters parameters;
    // The code lists as the statements received them (empty lines left out).
    QList<int> almoxarifados, categorias, desconsideraContas, desconsideraGrupos;

    StatementHeader header;
    QString usuario;    // the database user of the session
    QDateTime momento;  // when the run read the figures
    QImage logo;        // the company's logo; null when it has none

    StatementTables tables;

    // Made from tables by fromTables().
    QList<GroupRow> groups;
    ProfitBlock profit;
    QList<Expense> expenses;
    NetProfit netProfit;
    QList<GroupCheck> conferencia;

    bool hasRows() const { return !groups.isEmpty(); }

    // Fills the typed parts from tables.
    void fromTables();
};

}  // namespace report

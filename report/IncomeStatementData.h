#pragma once
// The data sets of the income statement window: the movement query and the queries of the
// profit figures, with the after-open chain that opens the latter whenever the former opens.
// The window owns one and supplies the parameters from its fields; nothing here needs a widget.

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/db/Query.h"
#include "report/IncomeStatement.h"

namespace report {

// Keys of the IN-list table that the statements read.
enum InListKey : int {
    kWarehouses = 1,          // stock of these warehouses counts
    kExcludedAccounts = 2,    // expense accounts left out
    kExcludedGroups = 3,      // product groups left out
    kPurchaseCategories = 4,  // only these purchase categories count (all when empty)
};

// The rows of a query as read (an empty table when it is not open).
ResultTable tableOf(pdb::Query& q);

// Replaces the rows of an IN-list key with codes, as the report run does.
void writeInList(int key, const QList<int>& codes);

// The six parameters of the movement query, as the report run sets them.
struct MovementParams {
    double codigoEmpresa = 0;            // 0: every company
    QDateTime dataInicial;               // first day of the period, at 00:00
    QDateTime dataFinal;                 // last day of the period, at 00:00
    double codigoFamilia = 0;            // 0: every family
    double codigoGrupo = 0;              // 0: every group
    QString tipo = QStringLiteral("P");  // 'P' products, 'M' materials and services, 'T' all
};

// What the profit figures take from the window's fields rather than from the movement query.
struct FigureChoices {
    QDateTime dataBase;                      // "Data Base": payments after it do not count
    double codigoEmpresaLocal = 0;           // "Empresa Local"; 0: every local company
    double codigoEmpenho = 0;                // "Conta Contábil"; 0: every account
    QString tipoData = QStringLiteral("V");  // expense period by 'B', 'E', 'V' or 'C' date
};

// What the updated gross profit and the net profit are computed from: the figures of the
// movement, receipts, payments and expenses of one period.
struct ProfitInputs {
    double lucroBruto = 0;
    double descontoCliente = 0, jurosCliente = 0;
    double descontoFornecedor = 0, jurosFornecedor = 0;
    double totalDespesas = 0;
    double valorVenda = 0;
};

class IncomeStatementData {
public:
    explicit IncomeStatementData(const QString& databaseName = pdb::kDataBase);
    IncomeStatementData(const IncomeStatementData&) = delete;
    IncomeStatementData& operator=(const IncomeStatementData&) = delete;

    pdb::Query Qr_Relatorio;
    pdb::Query Qr_Recebimentos;
    pdb::Query Qr_Pagamento;
    pdb::Query Qr_DespesaContabil;
    pdb::Query Qr_LucroBrutoAtualizado;
    pdb::Query Qr_LucroLiquido;

    // Read by the chain each time Qr_Relatorio opens; the window fills it before the run.
    FigureChoices choices;

    // Whether the report shows its expense region: the last Qr_DespesaContabil had rows.
    bool ppRegion1Visible = false;

    // Closes Qr_Relatorio, sets its six parameters by name and opens it (running the chain).
    void openRelatorio(const MovementParams& params);

    // Opens, in order, the receipts, payments, expenses, updated gross profit and net profit
    // from the parameters and current row of Qr_Relatorio and from choices.
    void Qr_RelatorioAfterOpen(pdb::Query& DataSet);
    void Qr_DespesaContabilAfterOpen(pdb::Query& DataSet);

    // Opens the updated gross profit, then the net profit from it.
    void openProfit(const ProfitInputs& in);
};

}  // namespace report

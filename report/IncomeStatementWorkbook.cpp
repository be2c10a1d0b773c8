#include "report/IncomeStatementWorkbook.h"

#include <QLocale>
#include <map>
#include <optional>

#include "platform/reports/Report.h"
#include "platform/xlsx/CellNames.h"
#include "platform/xlsx/Workbook.h"
#include "report/GroupMarginColumns.h"
#include "report/IncomeStatementData.h"
#include "report/MonthlyWorkbook.h"

namespace report {
namespace {

using Align = xlsx::CellStyle::Align;

enum class Kind { Code, Name, Quantity, Weight, Value };

struct Column {
    const char* field;
    Kind kind;
};

// The group table, column by column as the detail band prints it.
const Column kTable[] = {
    {"CODIGO_GRUPO", Kind::Code},
    {"NOME_GRUPO", Kind::Name},
    {"QUANTIDADE_ESTOQUE_INICIAL", Kind::Quantity},
    {"PESO_ESTOQUE_INICIAL", Kind::Weight},
    {"VALOR_ESTOQUE_INICIAL", Kind::Value},
    {"COMPRA_QUANTIDADE", Kind::Quantity},
    {"COMPRA_PESO", Kind::Weight},
    {"COMPRA_VALOR", Kind::Value},
    {"VENDA_QUANTIDADE", Kind::Quantity},
    {"VENDA_PESO", Kind::Weight},
    {"VENDA_VALOR", Kind::Value},
    {"QUANTIDADE_ESTOQUE_FINAL", Kind::Quantity},
    {"PESO_ESTOQUE_FINAL", Kind::Weight},
    {"VALOR_ESTOQUE_FINAL", Kind::Value},
};
constexpr int kColumns = int(std::size(kTable));
constexpr int kCaptionColumn = kColumns - 2;  // the profit blocks: captions end here...
constexpr int kAmountColumn = kColumns - 1;   // ...and their amounts stand under the last column

// The margin of each group after the table, computed from its value columns.
constexpr GroupTableColumns kMargins{4, 7, 10, 13, kColumns};

// The expense list: code, account, amount and share, under the table's first value columns.
constexpr int kExpenseCode = 0, kExpenseAccount = 1, kExpenseValue = 4, kExpenseShare = 5;

int decimals(Kind kind) {
    return kind == Kind::Weight ? 3 : kind == Kind::Value ? 2 : 0;
}

QString numberFormat(Kind kind) {
    switch (kind) {
        case Kind::Quantity:
            return QStringLiteral("#,##0");
        case Kind::Weight:
            return QStringLiteral("#,##0.000");
        case Kind::Value:
            return QStringLiteral("#,##0.00");
        default:
            return QString();
    }
}

std::optional<double> number(pdb::Query& query, const char* field) {
    if (query.isEmpty() || !query.hasField(QString::fromLatin1(field))) return std::nullopt;
    const pdb::Field f = query.fieldByName(QString::fromLatin1(field));
    if (f.isNull()) return std::nullopt;
    return f.asFloat();
}

// Writes cells and remembers, per column, the longest text a value shows, so that every column
// can be made wide enough for its values.
class SheetWriter {
public:
    explicit SheetWriter(xlsx::Sheet& sheet) : sheet_(sheet) {}

    void text(int row, int column, const QString& text, xlsx::CellStyle style = {},
              bool measured = true) {
        sheet_.writeText(row, column, text, style);
        if (measured) note(column, text.size());
    }
    void amount(int row, int column, std::optional<double> value, Kind kind, bool bold = false) {
        if (!value) return;
        sheet_.writeNumber(row, column, *value,
                           xlsx::CellStyle::withFormat(numberFormat(kind), bold));
        note(column, shown(*value, kind).size());
    }
    // A total: the formula over rows first..last (0-based) of the column, its value cached.
    void sum(int row, int column, int first, int last, double cached, Kind kind) {
        const QString letter = xlsx::columnLetters(column);
        sheet_.writeFormula(
            row, column, QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(first + 1).arg(last + 1),
            cached, xlsx::CellStyle::withFormat(numberFormat(kind), true));
        note(column, shown(cached, kind).size());
    }
    void applyWidths() {
        for (const auto& [column, length] : widths_)
            sheet_.setColumnWidth(column, std::max(6, length + 2));
    }
    xlsx::Sheet& sheet() { return sheet_; }

private:
    // As the report shows it, with digit grouping.
    static QString shown(double value, Kind kind) {
        if (kind == Kind::Code) return QString::number(value, 'g', 15);
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', decimals(kind));
    }
    void note(int column, int length) { widths_[column] = std::max(widths_[column], length); }

    xlsx::Sheet& sheet_;
    std::map<int, int> widths_;
};

// The caption and the value label of each header line, as the report prints them.
struct HeaderLine {
    const char* caption;
    const char* label;
};
const HeaderLine kHeader[] = {
    {"Empresa Local:", "ppEmpresaLocal"},
    {"Empresa:", "ppEmpresa"},
    {"Período:", "ppPeriodo"},
    {"Data Base:", "ppDataBase"},
    {"Conta Contábil:", "ppContaContabil"},
    {"Almoxarifado Estoque:", "ppAlmoxarifado"},
    {"Categoria Compra:", "ppCategoriaCompra"},
    {"Listar Somente Grupos do Tipo:", "ppTipoGrupo"},
    {"Família:", "ppFamilia"},
    {"Grupo:", "ppGrupo"},
    {"Desconsiderar Contas:", "ppDesconsiderarContas"},
    {"Desconsiderar Grupos:", "ppDesconsiderarGrupos"},
};

// A block of captioned amounts at the right, as the profit blocks print.
struct Amount {
    const char* caption;
    pdb::Query* query;
    const char* field;
    bool bold;
};

int writeAmounts(SheetWriter& w, int row, std::initializer_list<Amount> amounts) {
    for (const Amount& a : amounts) {
        xlsx::CellStyle caption{QString(), a.bold, Align::Right};
        w.text(row, kCaptionColumn, QString::fromUtf8(a.caption), caption, false);
        w.amount(row, kAmountColumn, number(*a.query, a.field), Kind::Value, a.bold);
        ++row;
    }
    return row;
}

}  // namespace

void writeIncomeStatementWorkbook(const QString& path, IncomeStatementData& data,
                                  const rpt::Report& report, const PeriodComparison* periods) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("Demonstrativo"));
    SheetWriter w(sheet);
    const xlsx::CellStyle bold = xlsx::CellStyle::boldText();
    const xlsx::CellStyle boldRight{QString(), true, Align::Right};

    // Title and header lines: texts that run over the empty cells beside them.
    w.text(0, 0, QStringLiteral("Demonstrativo do Resultado do Exercício"), bold, false);
    w.text(0, kAmountColumn, QStringLiteral("CTB003"), boldRight, false);
    int row = 1;
    for (const HeaderLine& line : kHeader) {
        w.text(row, 1, QString::fromUtf8(line.caption), {QString(), false, Align::Right}, false);
        w.text(row, 2, report.element(QString::fromLatin1(line.label)).text, {}, false);
        if (QLatin1String(line.label) == QLatin1String("ppPeriodo")) {
            w.text(row, 6, QStringLiteral("Relativo a:"), {QString(), false, Align::Right}, false);
            w.text(row, 7, report.element(QStringLiteral("ppRelativo")).text, {}, false);
        }
        ++row;
    }

    // Column titles: the five cells of the first row centred over their columns.
    ++row;
    const xlsx::CellStyle across{QString(), true, Align::CenterAcross};
    const std::pair<int, const char*> groups[] = {{0, "Grupos"},
                                                  {2, "Estoque Inicial"},
                                                  {5, "Compras"},
                                                  {8, "Vendas"},
                                                  {11, "Estoque Final"}};
    for (const auto& [first, title] : groups) {
        w.text(row, first, QString::fromUtf8(title), across, false);
        for (int c = first + 1; c < (first == 0 ? 2 : first + 3); ++c)
            sheet.writeBlank(row, c, across);
    }
    writeGroupMarginTitles(sheet, kMargins, row, row + 1);
    ++row;
    for (int c = 2; c < kColumns; c += 3) {
        w.text(row, c, QStringLiteral("Qtd"), boldRight);
        w.text(row, c + 1, QStringLiteral("Peso"), boldRight);
        w.text(row, c + 2, QStringLiteral("Valor"), boldRight);
    }
    ++row;
    sheet.freezeRows(row);

    // The group table and its totals.
    pdb::Query& groupsQuery = data.Qr_Relatorio;
    const int firstLine = row;
    double totals[kColumns] = {};
    GroupFigures total;
    for (groupsQuery.first(); !groupsQuery.eof(); groupsQuery.next(), ++row) {
        for (int c = 0; c < kColumns; ++c) {
            const Column& column = kTable[c];
            if (column.kind == Kind::Name) {
                w.text(row, c,
                       groupsQuery.fieldByName(QString::fromLatin1(column.field)).asString());
                continue;
            }
            const std::optional<double> value = number(groupsQuery, column.field);
            w.amount(row, c, value, column.kind);
            if (value) totals[c] += *value;
        }
        const GroupFigures g = readGroupFigures(groupsQuery);
        writeGroupMargins(sheet, kMargins, row, g);
        total.valorEstoqueInicial += g.valorEstoqueInicial;
        total.compraValor += g.compraValor;
        total.vendaValor += g.vendaValor;
        total.valorEstoqueFinal += g.valorEstoqueFinal;
    }
    const int lastLine = row - 1;
    w.text(row, 0, QStringLiteral("TOTAL"), bold, false);
    for (int c = 2; c < kColumns; ++c)
        if (lastLine >= firstLine) w.sum(row, c, firstLine, lastLine, totals[c], kTable[c].kind);
    if (lastLine >= firstLine)
        writeGroupMarginTotals(sheet, kMargins, row, firstLine, lastLine, total);
    ++row;

    groupsQuery.first();  // LUCRO_BRUTO is the same on every row
    row = writeAmounts(
        w, row,
        {{"LUCRO BRUTO", &groupsQuery, "LUCRO_BRUTO", true},
         {"Descontos Concedidos a Clientes (-)", &data.Qr_Recebimentos, "DESCONTO", false},
         {"Juros Cobrados de Clientes (+)", &data.Qr_Recebimentos, "ACRESCIMO", false},
         {"Descontos Obtidos de Fornecedores (+)", &data.Qr_Pagamento, "PAGAMENTO_DESCONTO", false},
         {"Juros Pagos a Fornecedores (-)", &data.Qr_Pagamento, "PAGAMENTO_ACRESCIMO", false},
         {"LUCRO BRUTO ATUALIZADO", &data.Qr_LucroBrutoAtualizado, "LUCRO_BRUTO_ATUALIZADO",
          true}});

    // The expense list, when there are expenses.
    pdb::Query& expenses = data.Qr_DespesaContabil;
    if (data.ppRegion1Visible && !expenses.isEmpty()) {
        ++row;
        w.text(row, kExpenseCode, QStringLiteral("Código"), boldRight);
        w.text(row, kExpenseAccount, QStringLiteral("Conta Contábil"), bold);
        w.text(row, kExpenseValue, QStringLiteral("Valor Despesa"), boldRight);
        w.text(row, kExpenseShare, QStringLiteral("Proporção (%)"), boldRight);
        ++row;
        const int first = row;
        double value = 0, share = 0;
        for (expenses.first(); !expenses.eof(); expenses.next(), ++row) {
            w.amount(row, kExpenseCode, number(expenses, "CODIGO_EMPENHO"), Kind::Code);
            w.text(row, kExpenseAccount,
                   expenses.fieldByName(QStringLiteral("CONTA_CONTABIL")).asString());
            const std::optional<double> v = number(expenses, "VALOR");
            const std::optional<double> s = number(expenses, "PERCENTUAL");
            w.amount(row, kExpenseValue, v, Kind::Value);
            w.amount(row, kExpenseShare, s, Kind::Value);
            value += v.value_or(0);
            share += s.value_or(0);
        }
        w.text(row, kExpenseCode, QStringLiteral("TOTAL"), bold, false);
        w.sum(row, kExpenseValue, first, row - 1, value, Kind::Value);
        w.sum(row, kExpenseShare, first, row - 1, share, Kind::Value);
        ++row;
    }

    ++row;
    pdb::Query& net = data.Qr_LucroLiquido;
    row = writeAmounts(w, row,
                       {{"LUCRO LIQUIDO NO PERÍODO", &net, "LUCRO_LIQUIDO", true},
                        {"% sobre Faturamento", &net, "PERC_SOBRE_FATURAMENTO", true},
                        {"Transferência Lucros e Prejuízos", &net, "TRANSF_LUCROS_PREJUIZOS", true},
                        {"Saldo Apurado no Período", &net, "SALDO_APURADO_PERIODO", true}});

    w.applyWidths();
    sheet.setLandscapeLetterOnePageWide();
    if (periods) addMonthlySheet(book, *periods);
    book.save();
}

}  // namespace report

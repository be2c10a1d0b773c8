// dre report --xlsx: the income statement as a workbook, read back by an independent reader,
// holds the very figures that dre figures --json gives, and its totals are the sums of their
// columns.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include "erp/DemoData.h"
#include "erp/SqliteRoutines.h"
#include "platform/db/DecimalFigures.h"
#include "tests/app/DreRun.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

namespace {

using testsupport::XlsxCell;
using testsupport::XlsxSheet;

// The group table's columns as the sheet holds them, with the decimals the report shows.
const std::pair<const char*, int> kTable[] = {
    {"CODIGO_GRUPO", -1},        {"NOME_GRUPO", -1},           {"QUANTIDADE_ESTOQUE_INICIAL", 0},
    {"PESO_ESTOQUE_INICIAL", 3}, {"VALOR_ESTOQUE_INICIAL", 2}, {"COMPRA_QUANTIDADE", 0},
    {"COMPRA_PESO", 3},          {"COMPRA_VALOR", 2},          {"VENDA_QUANTIDADE", 0},
    {"VENDA_PESO", 3},           {"VENDA_VALOR", 2},           {"QUANTIDADE_ESTOQUE_FINAL", 0},
    {"PESO_ESTOQUE_FINAL", 3},   {"VALOR_ESTOQUE_FINAL", 2},
};

QString formatFor(int decimals) {
    return decimals == 0 ? "#,##0" : "#,##0." + QString(decimals, u'0');
}

// The cell's value equals the JSON's: a number (as the decimal figure of 15 significant digits
// that the JSON prints and spreadsheets compute with), a text, or no cell for a null.
void expectSame(const XlsxCell* cell, const QJsonValue& json) {
    if (json.isNull()) {
        EXPECT_EQ(cell, nullptr);
        return;
    }
    ASSERT_NE(cell, nullptr);
    if (json.isString()) {
        EXPECT_EQ(cell->value.toString(), json.toString());
    } else {
        EXPECT_EQ(cell->type, "number");
        EXPECT_EQ(pdb::decimalText(cell->value.toDouble()), pdb::decimalText(json.toDouble()));
    }
}

// A total: a SUM over rows first..last of its column whose cached value is their sum.
void expectSum(const XlsxSheet& s, int row, int column, int first, int last) {
    const XlsxCell* total = s.cell(row, column);
    ASSERT_NE(total, nullptr);
    ASSERT_EQ(total->type, "formula");
    const QString letter(QChar(u'A' + column));
    EXPECT_EQ(total->value.toString(),
              QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(first + 1).arg(last + 1));
    double sum = 0;
    for (int r = first; r <= last; ++r)
        if (const XlsxCell* c = s.cell(r, column)) sum += c->value.toDouble();
    EXPECT_NEAR(total->cached.toDouble(), sum, 1e-9 * std::max(1.0, std::fabs(sum)));
}

// The row whose column holds text.
int rowOf(const XlsxSheet& s, int column, const QString& text) {
    for (const XlsxCell& c : s.cells)
        if (c.column == column && c.value.toString() == text) return c.row;
    return -1;
}

class DemoWorkbook : public testsupport::EngineTest {};

TEST_P(DemoWorkbook, HoldsTheFiguresOfFiguresWithTotalsThatSumTheirColumns) {
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(engine());
    erp::createDemoDatabase(db.target(), 1, 1, true);
    const QStringList choices{"--db",        db.target(),  "--empresa", "1",
                              "--inicio",    "01/06/2025", "--fim",     "30/06/2025",
                              "--data-base", "30/06/2025", "--tipo",    "T"};
    const DreRun figures = dre(QStringList{"figures"} + choices + QStringList{"--json"});
    ASSERT_EQ(figures.exitCode, 0) << figures.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(figures.out.toUtf8()).object();
    const QJsonArray groups = doc["Qr_Relatorio"].toArray();
    const QJsonArray expenses = doc["Qr_DespesaContabil"].toArray();
    ASSERT_FALSE(groups.isEmpty());
    ASSERT_FALSE(expenses.isEmpty()) << "the demo month has expenses";

    QTemporaryDir dir;
    const QString file = dir.filePath("demonstrativo.xlsx");
    const DreRun run = dre(QStringList{"report"} + choices + QStringList{"--xlsx", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto book = testsupport::readXlsx(file);
    ASSERT_EQ(book.sheetNames(), QStringList{"Demonstrativo"});
    const XlsxSheet& s = book.sheets[0];

    // Header, title rows frozen, printed landscape on Letter one page wide.
    const int period = rowOf(s, 1, "Período:");
    ASSERT_GE(period, 0);
    EXPECT_EQ(s.cell(period, 2)->value.toString(), "01/06/2025 a 30/06/2025");
    ASSERT_TRUE(s.freeze.startsWith("A"));
    const int first = s.freeze.mid(1).toInt() - 1;  // the first group line
    EXPECT_EQ(s.orientation, "landscape");
    EXPECT_EQ(s.paper, 1);
    EXPECT_TRUE(s.fitToPage);
    EXPECT_EQ(s.fitWidth, 1);
    EXPECT_EQ(s.fitHeight, 0);

    // The group table: every figure, in the report's formats, and columns wide enough for them.
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < groups.size(); ++i) {
        for (int c = 0; c < int(std::size(kTable)); ++c) {
            const auto& [field, decimals] = kTable[c];
            SCOPED_TRACE(testing::Message() << "group line " << i << " " << field);
            const QJsonValue expected = groups[i].toObject()[field];
            const XlsxCell* cell = s.cell(first + i, c);
            expectSame(cell, expected);
            if (!cell || decimals < 0) continue;
            EXPECT_EQ(cell->format, formatFor(decimals));
            const QString shown = brazil.toString(expected.toDouble(), 'f', decimals);
            EXPECT_GE(s.width(c), shown.size());
        }
    }
    const int totals = first + groups.size();
    EXPECT_EQ(s.cell(totals, 0)->value.toString(), "TOTAL");
    for (int c = 2; c < int(std::size(kTable)); ++c) {
        SCOPED_TRACE(kTable[c].first);
        expectSum(s, totals, c, first, totals - 1);
        EXPECT_EQ(s.cell(totals, c)->format, formatFor(kTable[c].second));
    }

    // The captioned amounts of the profit blocks.
    const auto only = [&](const char* set, const char* field) {
        return doc[set].toArray()[0].toObject()[field];
    };
    const std::pair<const char*, QJsonValue> amounts[] = {
        {"LUCRO BRUTO", groups[0].toObject()["LUCRO_BRUTO"]},
        {"Descontos Concedidos a Clientes (-)", only("Qr_Recebimentos", "DESCONTO")},
        {"Juros Cobrados de Clientes (+)", only("Qr_Recebimentos", "ACRESCIMO")},
        {"Descontos Obtidos de Fornecedores (+)", only("Qr_Pagamento", "PAGAMENTO_DESCONTO")},
        {"Juros Pagos a Fornecedores (-)", only("Qr_Pagamento", "PAGAMENTO_ACRESCIMO")},
        {"LUCRO BRUTO ATUALIZADO", only("Qr_LucroBrutoAtualizado", "LUCRO_BRUTO_ATUALIZADO")},
        {"LUCRO LIQUIDO NO PERÍODO", only("Qr_LucroLiquido", "LUCRO_LIQUIDO")},
        {"% sobre Faturamento", only("Qr_LucroLiquido", "PERC_SOBRE_FATURAMENTO")},
        {"Transferência Lucros e Prejuízos", only("Qr_LucroLiquido", "TRANSF_LUCROS_PREJUIZOS")},
        {"Saldo Apurado no Período", only("Qr_LucroLiquido", "SALDO_APURADO_PERIODO")},
    };
    for (const auto& [caption, expected] : amounts) {
        SCOPED_TRACE(caption);
        const int row = rowOf(s, 12, QString::fromUtf8(caption));
        ASSERT_GT(row, totals);
        expectSame(s.cell(row, 13), expected);
    }

    // The expense list with its shares and total.
    const int titles = rowOf(s, 1, "Conta Contábil");
    ASSERT_GT(titles, totals);
    for (int i = 0; i < expenses.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "expense line " << i);
        const QJsonObject expense = expenses[i].toObject();
        expectSame(s.cell(titles + 1 + i, 0), expense["CODIGO_EMPENHO"]);
        expectSame(s.cell(titles + 1 + i, 1), expense["CONTA_CONTABIL"]);
        expectSame(s.cell(titles + 1 + i, 4), expense["VALOR"]);
        expectSame(s.cell(titles + 1 + i, 5), expense["PERCENTUAL"]);
    }
    const int expenseTotal = titles + 1 + expenses.size();
    EXPECT_EQ(s.cell(expenseTotal, 0)->value.toString(), "TOTAL");
    expectSum(s, expenseTotal, 4, titles + 1, expenseTotal - 1);
    expectSum(s, expenseTotal, 5, titles + 1, expenseTotal - 1);
}

DRE_INSTANTIATE_ENGINES(DemoWorkbook);

}  // namespace

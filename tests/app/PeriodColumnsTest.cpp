// dre figures --por-mes and --comparar-ano-anterior: every period is exactly the single run for
// that period, a month without movement is a column of zeros, and the workbook's "Mês a Mês"
// sheet, its chart and the monthly PDF carry the same figures.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "erp/SqliteRoutines.h"
#include "tests/app/DreRun.h"
#include "tests/figures/FiguresFixture.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/XlsxReader.h"

namespace figurestest {
namespace {

using testsupport::XlsxCell;
using testsupport::XlsxSheet;

QString brDate(const QJsonValue& iso) {
    return QDate::fromString(iso.toString(), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}

// A figure of a period's document: the first row's column of a result set, 0 without rows.
double figureOf(const QJsonObject& doc, const char* set, const char* column) {
    return doc[QLatin1String(set)].toArray()[0].toObject()[QLatin1String(column)].toDouble();
}

class PeriodColumnsTest : public FiguresTest {
protected:
    void SetUp() override {
        FiguresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert("norva.usuario_empresa", {{"usuario", QStringLiteral("*")}, {"codigo_empresa", 1}});
        // January and March 2024 move, February does not; January 2023 for the year before.
        stock(1, 101, december(20), 10, 10, 2.0);
        stock(1, 101, day(20), 4, 4, 2.5);
        purchase(101, 5, 15.0, day(10));
        sale(101, "V", 11, 11, 60.0, day(21));
        purchase(301, 1, 3000.0, day(3));
        sale(301, "V", 1, 1, 4000.25, day(4));
        sale(201, "V", 2, 2, 90.0, day(18));
        stock(2, 401, december(20), 5, 5, 3.0);  // in stock all along, sold in March only
        purchase(401, 3, 30.0, day(12, 3));
        sale(401, "V", 2, 2, 55.5, day(14, 3));
        sale(101, "D", 0, 0, 6.0, day(25, 3), QStringLiteral("N"), 1, QVariant(), 1, 1);
        sale(301, "V", 1, 1, 3500.0, QDateTime(QDate(2023, 1, 9), QTime(0, 0)));
        purchase(301, 1, 2800.0, QDateTime(QDate(2023, 1, 5), QTime(0, 0)));
    }

    QStringList base(const QStringList& more) const {
        return QStringList{
                   QStringLiteral("figures"),   QStringLiteral("--db"), db->target(),
                   QStringLiteral("--empresa"), QStringLiteral("1"),    QStringLiteral("--tipo"),
                   QStringLiteral("T")} +
               more;
    }

    // The single run of dre figures for one period with the comparison's other options.
    QJsonObject single(const QStringList& options, const QJsonObject& period,
                       const QString& dataBase) {
        return jsonOf(
            dre(base(options + QStringList{QStringLiteral("--inicio"), brDate(period["inicio"]),
                                           QStringLiteral("--fim"), brDate(period["fim"]),
                                           QStringLiteral("--data-base"), dataBase,
                                           QStringLiteral("--json")})));
    }
};

TEST_P(PeriodColumnsTest, EveryPeriodIsTheSingleRunOfThatPeriod) {
    const struct {
        const char* name;
        QStringList options;
        QString dataBase;  // empty: each period's own last day
        int periods;
    } cases[] = {
        {"mid-month ends", {"--inicio", "15/01/2024", "--fim", "20/03/2024", "--por-mes"}, {}, 3},
        {"base date before some months",
         {"--inicio", "01/01/2024", "--fim", "31/03/2024", "--data-base", "15/02/2024",
          "--por-mes"},
         "15/02/2024",
         3},
        {"family, group exclusion and the year before",
         {"--inicio", "01/01/2024", "--fim", "29/02/2024", "--familia", "1",
          "--desconsidera-grupos", "20", "--por-mes", "--comparar-ano-anterior"},
         {},
         2},
        {"a group and the year before, no months",
         {"--inicio", "01/01/2024", "--fim", "31/01/2024", "--familia", "1", "--grupo", "30",
          "--comparar-ano-anterior"},
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList options = c.options;
        options.removeAll(QStringLiteral("--por-mes"));
        options.removeAll(QStringLiteral("--comparar-ano-anterior"));
        for (const QString& date :
             {QStringLiteral("--inicio"), QStringLiteral("--fim"), QStringLiteral("--data-base")}) {
            const qsizetype at = options.indexOf(date);
            if (at >= 0) options.remove(at, 2);
        }
        const QJsonObject doc = jsonOf(dre(base(c.options + QStringList{"--json"})));
        const QJsonArray periods = doc["periodos"].toArray();
        ASSERT_EQ(periods.size(), c.periods);
        const bool prior = c.options.contains("--comparar-ano-anterior");
        QList<QJsonObject> compared;
        for (const QJsonValue& v : periods) compared << v.toObject();
        compared << doc["total"].toObject();
        for (const QJsonObject& period : compared) {
            SCOPED_TRACE(period["inicio"].toString().toStdString());
            const QString dataBase = c.dataBase.isEmpty() ? brDate(period["fim"]) : c.dataBase;
            EXPECT_EQ(period["figuras"].toObject(), single(options, period, dataBase));
            ASSERT_EQ(period.contains("ano_anterior"), prior);
            if (!prior) continue;
            const QJsonObject before = period["ano_anterior"].toObject();
            EXPECT_EQ(QDate::fromString(before["inicio"].toString(), Qt::ISODate),
                      QDate::fromString(period["inicio"].toString(), Qt::ISODate).addYears(-1));
            const QString priorBase = c.dataBase.isEmpty() ? brDate(before["fim"]) : c.dataBase;
            EXPECT_EQ(before["figuras"].toObject(), single(options, before, priorBase));
        }
    }
}

TEST_P(PeriodColumnsTest, AMonthWithoutMovementIsAColumnOfZeros) {
    // Nothing happens before the stock of 20 December 2023: November is empty.
    const QStringList options{"--inicio", "01/11/2023", "--fim", "31/01/2024", "--por-mes"};
    const QJsonObject doc = jsonOf(dre(base(options + QStringList{"--json"})));
    const QJsonArray periods = doc["periodos"].toArray();
    ASSERT_EQ(periods.size(), 3);
    const QJsonObject november = periods[0].toObject();
    EXPECT_EQ(november["inicio"].toString(), "2023-11-01");
    EXPECT_EQ(november["fim"].toString(), "2023-11-30");
    const QJsonObject figures = november["figuras"].toObject();
    EXPECT_TRUE(figures["sem_dados"].toBool());
    EXPECT_EQ(figureOf(figures, "Qr_LucroLiquido", "LUCRO_LIQUIDO"), 0);

    QTemporaryDir dir;
    const QString book = dir.filePath("m.xlsx");
    ASSERT_EQ(dre(base(options + QStringList{"--xlsx", book})).exitCode, 0);
    const testsupport::XlsxBook read = testsupport::readXlsx(book);
    ASSERT_EQ(read.sheets.size(), 2u);
    const XlsxSheet& s = read.sheets[1];
    int column = -1;
    for (const XlsxCell& c : s.cells)
        if (c.row == 3 && c.value.toString() == "nov/2023") column = c.column;
    ASSERT_EQ(column, 1);
    int numbers = 0;
    for (const XlsxCell& c : s.cells) {
        if (c.column != column || c.row <= 3) continue;
        const QJsonValue v = c.type == "formula" ? c.cached : c.value;
        if (v.isString()) continue;  // no margin without sales; the chart block's caption
        EXPECT_EQ(v.toDouble(), 0) << c.row;
        ++numbers;
    }
    EXPECT_GT(numbers, 10);
}

// The row of a caption in the first column, from row `from` on.
int rowOf(const XlsxSheet& s, const QString& caption, int from = 0) {
    int best = -1;
    for (const XlsxCell& c : s.cells)
        if (c.column == 0 && c.row >= from && c.value.toString() == caption &&
            (best < 0 || c.row < best))
            best = c.row;
    return best;
}

double shown(const XlsxSheet& s, int row, int column) {
    const XlsxCell* c = s.cell(row, column);
    if (!c) return 0;
    return (c->type == "formula" ? c->cached : c->value).toDouble();
}

TEST_P(PeriodColumnsTest, TheWorkbookChartAndPdfHoldTheFiguresOfTheJson) {
    QTemporaryDir dir;
    const QString book = dir.filePath("mes.xlsx"), pdf = dir.filePath("mes.pdf");
    const QJsonObject doc =
        jsonOf(dre(base({"--inicio", "01/01/2024", "--fim", "31/03/2024", "--por-mes", "--json",
                         "--xlsx", book, "--pdf", pdf})));
    const QJsonArray periods = doc["periodos"].toArray();
    ASSERT_EQ(periods.size(), 3);

    const testsupport::XlsxBook read = testsupport::readXlsx(book);
    ASSERT_EQ(read.sheetNames(), (QStringList{"Demonstrativo", "Mês a Mês"}));
    const XlsxSheet& s = read.sheets[1];
    EXPECT_EQ(s.freeze, "A5");
    EXPECT_EQ(s.orientation, "landscape");
    EXPECT_TRUE(s.fitToPage);
    EXPECT_EQ(s.fitWidth, 1);
    const QStringList captions{"jan/2024", "fev/2024", "mar/2024", "Total", "AV %"};
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(s.cell(3, 1 + c)->value.toString(), captions[c]);

    // Each month's derived lines: formulas whose cached values are the month's JSON figures.
    const int margins = rowOf(s, "Margem Bruta (%)");
    ASSERT_GT(margins, 0);
    for (int p = 0; p < periods.size(); ++p) {
        SCOPED_TRACE(p);
        const QJsonObject f = periods[p].toObject()["figuras"].toObject();
        const int column = 1 + p;
        const std::pair<const char*, double> lines[] = {
            {"Total das Vendas", figureOf(f, "Qr_Relatorio", "VALOR_TOTAL_VENDA")},
            {"Total do Custo", figureOf(f, "Qr_Relatorio", "SALDO")},
            {"LUCRO BRUTO", figureOf(f, "Qr_Relatorio", "LUCRO_BRUTO")},
            {"LUCRO BRUTO ATUALIZADO",
             figureOf(f, "Qr_LucroBrutoAtualizado", "LUCRO_BRUTO_ATUALIZADO")},
            {"LUCRO LIQUIDO NO PERÍODO", figureOf(f, "Qr_LucroLiquido", "LUCRO_LIQUIDO")},
            {"% sobre Faturamento", figureOf(f, "Qr_LucroLiquido", "PERC_SOBRE_FATURAMENTO")},
        };
        for (const auto& [caption, expected] : lines) {
            const XlsxCell* cell = s.cell(rowOf(s, QString::fromUtf8(caption)), column);
            ASSERT_NE(cell, nullptr) << caption;
            EXPECT_EQ(cell->type, "formula") << caption;
            EXPECT_NEAR(cell->cached.toDouble(), expected, 1e-6) << caption;
        }
        for (const QJsonValue& m : f["margens"].toArray()) {
            const QJsonObject g = m.toObject();
            const QString caption = QStringLiteral("  %1 - %2")
                                        .arg(g["CODIGO_GRUPO"].toInt())
                                        .arg(g["NOME_GRUPO"].toString());
            const XlsxCell* cell = s.cell(rowOf(s, caption, margins), column);
            ASSERT_NE(cell, nullptr) << caption.toStdString();
            if (g["MARGEM_BRUTA"].isNull())
                EXPECT_EQ(cell->cached.toString(), "");
            else
                EXPECT_NEAR(cell->cached.toDouble(), g["MARGEM_BRUTA"].toDouble(), 1e-9);
        }
    }
    // The total column sums the months; on these books it is the whole period's run.
    const QJsonObject total = doc["total"].toObject()["figuras"].toObject();
    const int sales = rowOf(s, "Total das Vendas"), net = rowOf(s, "LUCRO LIQUIDO NO PERÍODO");
    EXPECT_EQ(s.cell(sales, 4)->value.toString(), "=SUM(B" + QString::number(sales + 1) + ",C" +
                                                      QString::number(sales + 1) + ",D" +
                                                      QString::number(sales + 1) + ")");
    EXPECT_NEAR(shown(s, sales, 4), figureOf(total, "Qr_Relatorio", "VALOR_TOTAL_VENDA"), 1e-6);
    EXPECT_NEAR(shown(s, net, 4), figureOf(total, "Qr_LucroLiquido", "LUCRO_LIQUIDO"), 1e-6);
    EXPECT_NEAR(shown(s, net, 5), figureOf(total, "Qr_LucroLiquido", "PERC_SOBRE_FATURAMENTO"),
                1e-6);

    // The chart: three series over the three months, each over the right line's figures.
    ASSERT_EQ(s.charts.size(), 1u);
    const testsupport::XlsxChart& chart = s.charts[0];
    ASSERT_EQ(chart.series.size(), 3u);
    const std::pair<const char*, const char*> series[] = {{"Vendas Líquidas", "VALOR_TOTAL_VENDA"},
                                                          {"Lucro Bruto", "LUCRO_BRUTO"},
                                                          {"Lucro Líquido", "LUCRO_LIQUIDO"}};
    for (int i = 0; i < 3; ++i) {
        const testsupport::XlsxSeries& got = chart.series[i];
        EXPECT_EQ(got.title, QString::fromUtf8(series[i].first));
        const QList<const XlsxCell*> categories = s.range(got.categories);
        const QList<const XlsxCell*> values = s.range(got.values);
        ASSERT_EQ(categories.size(), 3);
        ASSERT_EQ(values.size(), 3);
        for (int p = 0; p < 3; ++p) {
            const QJsonObject f = periods[p].toObject()["figuras"].toObject();
            EXPECT_EQ(categories[p]->value.toString(), captions[p]);
            const char* set = i == 2 ? "Qr_LucroLiquido" : "Qr_Relatorio";
            EXPECT_NEAR(values[p]->cached.toDouble(), figureOf(f, set, series[i].second), 1e-6);
        }
    }

    // The monthly pages: the table with the periods as columns, then the chart.
    const rpt::test::Printed printed = rpt::test::readPdf(pdf);
    ASSERT_EQ(printed.pageCount, 2);
    for (const QString& caption : captions)
        EXPECT_TRUE(printed.pages[0].contains(caption)) << caption.toStdString();
    EXPECT_TRUE(printed.pages[0].contains("Mês a Mês"));
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_TRUE(printed.pages[0].contains(
        brazil.toString(figureOf(total, "Qr_LucroLiquido", "LUCRO_LIQUIDO"), 'f', 2)));
    EXPECT_TRUE(printed.pages[1].contains("Resultados por Período"));
    EXPECT_TRUE(printed.pages[1].contains("fev/2024"));
}

// A large company's figures print apart on the monthly page: a year's total needs more room
// than the column gives at the layout's font, which then shrinks rather than let the total run
// into the last month.
TEST_P(PeriodColumnsTest, LargeFiguresStayApartOnTheMonthlyPage) {
    sale(301, "V", 1, 1, 98765432.10, day(8));
    sale(301, "V", 1, 1, 87654321.09, day(8, 3));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("mes.pdf");
    dre(base({"--inicio", "01/01/2024", "--fim", "31/03/2024", "--por-mes", "--pdf", pdf}));
    const rpt::test::Printed printed = rpt::test::readPdf(pdf);
    // Every line that holds a total: the column titles and the sums of sales, cost, expenses.
    int largest = 0;
    for (const rpt::test::Word& total : printed.find(QStringLiteral("Total"))) {
        if (total.page != 1) continue;
        std::vector<rpt::test::Word> line;
        for (const rpt::test::Word& w : printed.words)
            if (w.page == 1 && std::abs(w.y - total.y) < 0.5) line.push_back(w);
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        for (std::size_t i = 1; i < line.size(); ++i) {
            // Figures that touch read back as one word with two decimal commas.
            EXPECT_LE(line[i].text.count(u','), 1) << line[i].text.toStdString();
            largest = std::max(largest, int(line[i].text.size()));
            EXPECT_GE(line[i].x - line[i - 1].right, 0.5)
                << line[i - 1].text.toStdString() << " | " << line[i].text.toStdString();
        }
    }
    EXPECT_GE(largest, 14) << "no total of hundreds of millions: "
                           << printed.pages[0].toStdString();
}

// The margin of each group in the run's JSON and beside the workbook's group table.
TEST_P(PeriodColumnsTest, EachGroupHasItsCostGrossProfitAndMarginButNoMarginWithoutSales) {
    QTemporaryDir dir;
    const QString book = dir.filePath("d.xlsx");
    const QJsonObject doc = jsonOf(
        dre(base({"--inicio", "01/01/2024", "--fim", "31/01/2024", "--json", "--xlsx", book})));
    const QJsonArray rows = doc["Qr_Relatorio"].toArray();
    const QJsonArray margins = doc["margens"].toArray();
    ASSERT_EQ(margins.size(), rows.size());
    const testsupport::XlsxBook read = testsupport::readXlsx(book);
    ASSERT_FALSE(read.sheets.empty());
    const XlsxSheet& s = read.sheets[0];
    const int first = s.freeze.mid(1).toInt() - 1;
    bool withoutSales = false;
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject r = rows[i].toObject(), m = margins[i].toObject();
        SCOPED_TRACE(r["CODIGO_GRUPO"].toInt());
        const double cost = r["VALOR_ESTOQUE_INICIAL"].toDouble() + r["COMPRA_VALOR"].toDouble() -
                            r["VALOR_ESTOQUE_FINAL"].toDouble();
        const double sales = r["VENDA_VALOR"].toDouble();
        EXPECT_NEAR(m["CUSTO_MERCADORIAS_VENDIDAS"].toDouble(), cost, 1e-6);
        EXPECT_NEAR(m["LUCRO_BRUTO"].toDouble(), sales - cost, 1e-6);
        EXPECT_NEAR(shown(s, first + i, 14), cost, 1e-6);
        EXPECT_NEAR(shown(s, first + i, 15), sales - cost, 1e-6);
        if (sales == 0) {
            withoutSales = true;
            EXPECT_TRUE(m["MARGEM_BRUTA"].isNull());
            EXPECT_EQ(s.cell(first + i, 16)->cached.toString(), "");
        } else {
            EXPECT_NEAR(m["MARGEM_BRUTA"].toDouble(), (sales - cost) / sales * 100, 1e-9);
            EXPECT_NEAR(shown(s, first + i, 16), (sales - cost) / sales * 100, 1e-9);
        }
    }
    EXPECT_TRUE(withoutSales) << "group 40 has stock and no sales in January";
    // The group sums stay the statement's: their cost is SALDO.
    double cost = 0;
    for (const QJsonValue& m : margins) cost += m["CUSTO_MERCADORIAS_VENDIDAS"].toDouble();
    EXPECT_NEAR(cost, rows[0]["SALDO"].toDouble(), 1e-6);
}

DRE_INSTANTIATE_ENGINES(PeriodColumnsTest);

// On the demo books, with one base date for every month, the months of the stock, trade and
// expense lines add up to the run of the whole year (with each month's own last day as base
// date, a payment made after its month counts in the year only). The discount and interest lines
// are left out: abatements have no period of their own, and the demo's receipts and payments
// of 2025 do not add up to the year's either (a few reais apart).
class DemoPeriods : public testsupport::EngineTest {};

TEST_P(DemoPeriods, TheMonthsAddUpToTheWholePeriodsRun) {
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(engine(), testsupport::demoBooks(1, 1));
    const QJsonObject doc =
        jsonOf(dre({"figures", "--db", db.target(), "--empresa", "1", "--inicio", "01/01/2025",
                    "--fim", "31/12/2025", "--data-base", "31/12/2025", "--por-mes", "--json"}));
    const QJsonArray months = doc["periodos"].toArray();
    ASSERT_EQ(months.size(), 12);
    const QJsonObject year = doc["total"].toObject()["figuras"].toObject();
    ASSERT_FALSE(year["sem_dados"].toBool());
    // The months' sum less the year's run.
    const auto excess = [&](const char* set, const char* column) {
        double sum = 0;
        for (const QJsonValue& m : months)
            sum += figureOf(m.toObject()["figuras"].toObject(), set, column);
        return sum - figureOf(year, set, column);
    };
    const std::pair<const char*, const char*> additive[] = {
        {"Qr_Relatorio", "VALOR_TOTAL_VENDA"},
        {"Qr_Relatorio", "SALDO"},
        {"Qr_Relatorio", "LUCRO_BRUTO"},
        {"Qr_DespesaContabil", "VALOR_TOTAL"},
    };
    for (const auto& [set, column] : additive)
        EXPECT_NEAR(excess(set, column), 0, 0.005) << set << "." << column;
}

DRE_INSTANTIATE_ENGINES(DemoPeriods);

}  // namespace
}  // namespace figurestest

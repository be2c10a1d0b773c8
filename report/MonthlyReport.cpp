/*
 * Builds the printed period-by-period income statement. A PeriodTable made from the comparison is
 * flattened into rows of a table source, with every line repeated once per block of columns. The
 * report engine lays those rows out from the ppReportMesAMes layout, which has at most fourteen
 * value slots per block. Before generation, the value columns' font is shrunk so the widest figure
 * fits, and a before-print handler fills in the company and period captions. After generation, a
 * chart page drawn directly as items is appended, with grouped bars of net sales, gross profit and
 * net profit per period column.
 */
#include "report/MonthlyReport.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/reports/Report.h"
#include "platform/reports/TableSource.h"
#include "report/PeriodTable.h"

namespace report {
namespace {

// The fields H1…H14 and V1…V14 and the elements ppValor1…ppValor14 set below all follow this
// count.
constexpr int kSlots = 14;  // value columns the layout has

// The table's columns in blocks that fit the layout's slots; a period stays beside its prior
// year and the change.
QList<QList<int>> columnBlocks(const PeriodTable& table, bool priorYear) {
    // With the prior year, each period takes three columns, so perBlock becomes 12, the largest
    // multiple of three within 14, and a triple is never split across blocks.
    const int step = priorYear ? 3 : 1;
    const int perBlock = kSlots / step * step;
    // Starting with one empty block means a table without columns still yields one block.
    QList<QList<int>> blocks{{}};
    const int count = int(table.columns().size());
    for (int c = 0; c < count;) {
        // The share column closes the block of the total when it fits there.
        const int width = table.columns()[c].kind == ColumnKind::Share ? 1 : step;
        // A one-wide share column is held only to kSlots, but a full group is held to perBlock.
        // After four triples (12 slots), a share column still fits at slot 13, while a fifth
        // triple opens a new block.
        if (blocks.last().size() + width > kSlots ||
            (width == step && blocks.last().size() + width > perBlock))
            blocks << QList<int>{};
        // The c < count test stops a last group shorter than width; the loop itself advances c.
        for (int i = 0; i < width && c < count; ++i) blocks.last() << c++;
    }
    return blocks;
}

// The width, in ems of the report's font, of a figure as the value columns print it
// ("#,0.00"): its digits, the thousands points, the decimal comma and a minus sign.
double figureEms(double value) {
    const QString digits = QString::number(std::abs(value), 'f', 2);  // "13726407.25"
    // This is the count of whole digits: 8 in the example.
    const int whole = int(digits.indexOf(u'.'));
    // There is one thousands point per further group of three whole digits, plus the decimal
    // comma: 8 digits give (8 - 1) / 3 + 1 = 3.
    const int separators = (whole - 1) / 3 + 1;
    // The example measures 10 × 0.556 + 3 × 0.278 = 6.394 ems, and 0.333 more when negative.
    return 0.556 * double(digits.size() - 1) + 0.278 * separators + (value < 0 ? 0.333 : 0);
}

// The value columns' font size: the layout's, or smaller when the widest figure would run into
// the column before it (a year's total of a large company needs more room than a month).
double valueFontSize(const PeriodTable& table, const rpt::Element& column) {
    constexpr double kGapMm = 0.5;  // kept clear at the left of every figure
    constexpr double kMmPerPoint = 25.4 / 72;
    double widest = 0;
    // Every cell of the whole table is scanned, not one block, so all blocks print at one size.
    for (int l = 0; l < table.lines().size(); ++l)
        for (int c = 0; c < table.columns().size(); ++c)
            if (const std::optional<double> v = table.cell(l, c).value)
                widest = std::max(widest, figureEms(*v));
    // Even 0.00 measures 1.946 ems, so widest stays 0 only when no cell has a value.
    if (widest == 0) return column.font.size;
    // A figure of e ems at s points is e × s × 25.4/72 mm wide. For example, a 20 mm column and
    // 6.394 ems give 19.5 / 2.256 ≈ 8.6 pt. The result never exceeds the layout's size.
    return std::min(column.font.size, (rpt::toMm(column.width) - kGapMm) / (widest * kMmPerPoint));
}

struct Chart {
    QStringList captions;
    QList<QList<double>> series;  // net sales, gross profit, net profit, per period
};

// Only Period columns are charted. The series follow the order of kinds, which chartPage's colors
// and names also follow, and a missing value plots as 0.
Chart chartOf(const PeriodTable& table) {
    Chart chart;
    const LineKind kinds[] = {LineKind::SalesTotal, LineKind::ProfitTotal, LineKind::NetProfit};
    chart.series.resize(3);
    for (int c = 0; c < table.columns().size(); ++c) {
        if (table.columns()[c].kind != ColumnKind::Period) continue;
        chart.captions << table.columns()[c].caption;
        for (int s = 0; s < 3; ++s)
            chart.series[s] << table.cell(table.lineOf(kinds[s]), c).value.value_or(0);
    }
    return chart;
}

rpt::DrawItem text(rpt::Length x, rpt::Length y, rpt::Length w, const QString& s, double size,
                   Qt::Alignment align, bool bold = false) {
    rpt::DrawItem d;
    d.kind = rpt::DrawItem::Kind::Text;
    d.x = x;
    d.y = y;
    d.width = w;
    // The box height follows the font: an 8 pt text gets an 11.2 pt box.
    d.height = rpt::fromPoints(size * 1.4);
    d.text = s;
    d.font.size = size;
    d.font.bold = bold;
    d.align = align;
    return d;
}

rpt::DrawItem line(rpt::Length x, rpt::Length y, rpt::Length w, rpt::Length h, QColor color,
                   double weight = 0.5) {
    rpt::DrawItem d;
    d.kind = rpt::DrawItem::Kind::Line;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.color = color;
    d.weight = weight;
    return d;
}

rpt::DrawItem bar(rpt::Length x, rpt::Length y, rpt::Length w, rpt::Length h, QColor fill) {
    rpt::DrawItem d;
    d.kind = rpt::DrawItem::Kind::Rect;
    d.x = x;
    d.y = y;
    d.width = w;
    // The height is at least one length unit, so a zero value still shows as a hairline.
    d.height = std::max(h, 1);
    d.fill = fill;
    d.outline = false;
    return d;
}

// A step for the value axis: 1, 2 or 5 times a power of ten, about six steps over the range.
double axisStep(double range) {
    // When every value is 0 the range is 0, and the step falls back to 1.
    if (range <= 0) return 1;
    const double raw = range / 6;
    // This is the largest power of ten not above raw. For example, a range of 13,700,000 gives raw
    // ≈ 2,283,333 and power 1,000,000; 1 and 2 million are too small, so 5,000,000 is returned.
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw lies between 5 and 10 times power.
    return 10 * power;
}

// The chart page: grouped bars per period, a value axis with its grid, and the legend.
rpt::Page chartPage(const rpt::PageSetup& page, const Chart& chart, const QString& heading) {
    rpt::Page out;
    const QLocale locale;  // the user's separators, as the report's masks use them
    const QColor colors[] = {QColor(0x2f, 0x5f, 0x9e), QColor(0x3f, 0x9e, 0x5a),
                             QColor(0xd0, 0x7a, 0x1f)};
    const char* names[] = {"Vendas Líquidas", "Lucro Bruto", "Lucro Líquido"};
    const rpt::Length left = page.marginLeft, top = page.marginTop;
    const rpt::Length width = page.bodyWidth();
    out.items.push_back(
        text(left, top, width, QStringLiteral("Resultados por Período"), 13, Qt::AlignRight, true));
    out.items.push_back(text(left, top + rpt::fromMm(7), width, heading, 8, Qt::AlignLeft));

    // Both ends start at 0, so the axis always includes the zero line.
    double low = 0, high = 0;
    for (const QList<double>& s : chart.series)
        for (double v : s) low = std::min(low, v), high = std::max(high, v);
    const double step = axisStep(high - low);
    // The ends widen to whole steps, and high stays at least one step above low so yOf never
    // divides by zero. For example, values from −1.2 to 13.7 million give a step of 5 million and
    // an axis from −5 to 15 million.
    low = std::floor(low / step) * step;
    high = std::max(std::ceil(high / step) * step, low + step);

    const rpt::Length axisX = left + rpt::fromMm(32), plotTop = top + rpt::fromMm(18);
    const rpt::Length plotWidth = width - rpt::fromMm(34);
    const rpt::Length plotHeight = page.bodyHeight() - rpt::fromMm(40);
    // The lambda maps a value to a page y, with high at plotTop and low at the plot's bottom.
    const auto yOf = [&](double v) {
        return plotTop + rpt::Length(std::lround((high - v) / (high - low) * plotHeight));
    };
    // The half-step allowance keeps the top grid line despite floating-point drift in v.
    for (double v = low; v <= high + step / 2; v += step) {
        const rpt::Length y = yOf(v);
        out.items.push_back(line(axisX, y, plotWidth, 0, QColor(0xd0, 0xd0, 0xd0), 0.3));
        out.items.push_back(text(left, y - rpt::fromMm(1.5), rpt::fromMm(30),
                                 locale.toString(v, 'f', 0), 7, Qt::AlignRight));
    }
    out.items.push_back(line(axisX, plotTop, 0, plotHeight, Qt::black));
    // The zero line is drawn in black over the grey grid line at 0.
    out.items.push_back(line(axisX, yOf(0), plotWidth, 0, Qt::black));

    const int periods = int(chart.captions.size());
    // With no periods the slot is the whole width, avoiding a division by zero.
    const rpt::Length slot = periods ? plotWidth / periods : plotWidth;
    const rpt::Length barWidth = slot * 2 / 9;
    for (int p = 0; p < periods; ++p) {
        // The three bars of 2/9 slot each take 6/9 of the slot; starting slot/6 in leaves 1/6 free
        // on each side.
        const rpt::Length x0 = axisX + p * slot + slot / 6;
        for (int s = 0; s < 3; ++s) {
            const double v = chart.series[s][p];
            // Each bar spans from the zero line to its value, upward for profits and downward for
            // losses.
            const rpt::Length y0 = yOf(std::max(v, 0.0)), y1 = yOf(std::min(v, 0.0));
            out.items.push_back(bar(x0 + s * barWidth, y0, barWidth, y1 - y0, colors[s]));
        }
        out.items.push_back(text(axisX + p * slot, plotTop + plotHeight + rpt::fromMm(1.5), slot,
                                 chart.captions[p], 7, Qt::AlignHCenter));
    }
    const rpt::Length legendY = plotTop + plotHeight + rpt::fromMm(9);
    for (int s = 0; s < 3; ++s) {
        const rpt::Length x = axisX + s * rpt::fromMm(50);
        out.items.push_back(bar(x, legendY, rpt::fromMm(4), rpt::fromMm(3), colors[s]));
        out.items.push_back(text(x + rpt::fromMm(6), legendY - rpt::fromMm(0.3), rpt::fromMm(44),
                                 QString::fromUtf8(names[s]), 8, Qt::AlignLeft));
    }
    return out;
}

}  // namespace

rpt::DocumentPtr monthlyReportPages(const PeriodComparison& comparison, const QString& company) {
    const PeriodTable table(comparison);
    const QList<QList<int>> blocks = columnBlocks(table, comparison.choice.anoAnterior);

    // BLOCO holds the block index. The caption goes in LINHA for normal lines or in LINHA_NEGRITO
    // for bold ones, H0 holds the description heading, H1…H14 the block's column captions, and
    // V1…V14 its values.
    QStringList fields{QStringLiteral("BLOCO"), QStringLiteral("LINHA"),
                       QStringLiteral("LINHA_NEGRITO")};
    for (int i = 0; i <= kSlots; ++i) fields << QStringLiteral("H%1").arg(i);
    for (int i = 1; i <= kSlots; ++i) fields << QStringLiteral("V%1").arg(i);
    std::vector<QVariantList> rows;
    // Every line is repeated for each block, so each block prints as a full statement with its own
    // columns.
    for (int b = 0; b < blocks.size(); ++b) {
        for (int l = 0; l < table.lines().size(); ++l) {
            const TableLine& line = table.lines()[l];
            QVariantList row{b, line.bold ? QString() : line.caption,
                             line.bold ? line.caption : QString(), QStringLiteral("Descrição")};
            for (int i = 0; i < kSlots; ++i)
                row << (i < blocks[b].size() ? table.columns()[blocks[b][i]].caption : QString());
            for (int i = 0; i < kSlots; ++i) {
                const std::optional<double> v =
                    i < blocks[b].size() ? table.cell(l, blocks[b][i]).value : std::nullopt;
                // Empty slots and cells without a value get a null variant and print nothing.
                row << (v ? QVariant(*v) : QVariant());
            }
            rows.push_back(row);
        }
    }
    rpt::TableSource source(fields, rows);

    const std::unique_ptr<rpt::Report> report =
        rpt::Report::fromFile(QStringLiteral(":/forms/ppReportMesAMes.json"));
    // The report keeps a pointer to source, and the handler captures company and heading by
    // reference; all must live until generate() runs below.
    report->setDataSource(QStringLiteral("ppMesAMes"), &source);
    // The size is measured once against ppValor1's width and applied to all fourteen value
    // elements.
    const double valueSize = valueFontSize(table, report->element(QStringLiteral("ppValor1")));
    for (int i = 1; i <= kSlots; ++i)
        report->element(QStringLiteral("ppValor%1").arg(i)).font.size = valueSize;
    const QString heading =
        periodCaption(comparison.whole.period) +
        (comparison.choice.anoAnterior ? QStringLiteral(", comparado com o ano anterior")
                                       : QString());
    report->setHandler(QStringLiteral("ppReportMesAMesBeforePrint"), [&](rpt::Report& r) {
        r.setCaption(QStringLiteral("ppEmpresa"), company);
        r.setCaption(QStringLiteral("ppPeriodo"), heading);
    });
    // The generated document is copied into a shared one so the chart page can be appended with
    // the same page setup.
    auto doc = std::make_shared<rpt::Document>(*report->generate());
    doc->pages.push_back(
        chartPage(doc->page, chartOf(table), company + QStringLiteral(" - ") + heading));
    return doc;
}

}  // namespace report

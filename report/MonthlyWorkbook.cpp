/*
 * Adds the period-by-period statement to a workbook as a sheet of its own. It writes title and
 * period rows, a frozen header row with the PeriodTable's column captions, then each line with its
 * cells as formulas with cached values or as plain numbers. The table builds its cell formulas
 * through the ref lambda, so its references follow kFirstLine and kFirstColumn. Below the table, a
 * chart-data block refers back to the table cells by formula, and a column chart is drawn over
 * that block.
 */
#include "report/MonthlyWorkbook.h"

#include "platform/xlsx/CellNames.h"
#include "platform/xlsx/Chart.h"
#include "platform/xlsx/Workbook.h"
#include "report/PeriodTable.h"

namespace report {
namespace {

using Align = xlsx::CellStyle::Align;

const QString kValue = QStringLiteral("#,##0.00");

void writeCell(xlsx::Sheet& sheet, int row, int column, const TableCell& cell, bool bold) {
    const xlsx::CellStyle style = xlsx::CellStyle::withFormat(kValue, bold);
    // A formula keeps its computed value cached, so figures show before any recalculation. Without
    // a value, the formula gets an empty cached text.
    if (!cell.formula.isEmpty()) {
        if (cell.value)
            sheet.writeFormula(row, column, cell.formula, *cell.value, style);
        else  // no value: a margin without sales, a change from zero
            sheet.writeFormulaText(row, column, cell.formula, QString(), style);
    } else if (cell.value) {
        // A cell with neither formula nor value stays blank.
        sheet.writeNumber(row, column, *cell.value, style);
    }
}

}  // namespace

void addMonthlySheet(xlsx::Workbook& book, const PeriodComparison& comparison) {
    const QString name = QString::fromUtf8(kMonthlySheet);
    xlsx::Sheet& sheet = book.addSheet(name);
    const PeriodTable table(comparison);
    const xlsx::CellStyle bold = xlsx::CellStyle::boldText();
    const xlsx::CellStyle boldRight{QString(), true, Align::Right};

    sheet.writeText(0, 0, QStringLiteral("Demonstrativo do Resultado do Exercício - Mês a Mês"),
                    bold);
    sheet.writeText(
        1, 0,
        QStringLiteral("Período: ") + periodCaption(comparison.whole.period) +
            (comparison.choice.anoAnterior ? QStringLiteral(" (comparado com o ano anterior)")
                                           : QString()));
    // Column titles sit in row 3 and lines start at row 4. Column 0 holds captions, so table
    // column c becomes sheet column c + 1.
    constexpr int kTitles = 3, kFirstLine = 4, kFirstColumn = 1;
    sheet.writeText(kTitles, 0, QStringLiteral("Descrição"), bold);
    const QList<TableColumn>& columns = table.columns();
    for (int c = 0; c < columns.size(); ++c)
        sheet.writeText(kTitles, kFirstColumn + c, columns[c].caption, boldRight);
    // The title and header rows above kFirstLine stay in view when scrolling.
    sheet.freezeRows(kFirstLine);

    // Turns a table line and column into the sheet's cell name, which the table uses to write its
    // formulas.
    const auto ref = [&](int line, int column) {
        return xlsx::cellName(kFirstLine + line, kFirstColumn + column);
    };
    const QList<TableLine>& lines = table.lines();
    for (int l = 0; l < lines.size(); ++l) {
        const int row = kFirstLine + l;
        sheet.writeText(row, 0, lines[l].caption, lines[l].bold ? bold : xlsx::CellStyle{});
        for (int c = 0; c < columns.size(); ++c)
            writeCell(sheet, row, kFirstColumn + c, table.cell(l, c, ref), lines[l].bold);
    }

    // The chart's data: the three results of each period, read from the table above, in one
    // block (with the year before, the periods' columns are not side by side).
    const int block = kFirstLine + int(lines.size()) + 1;
    QList<int> periods;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].kind == ColumnKind::Period) periods << c;
    sheet.writeText(block, 0, QStringLiteral("Gráfico"), bold);
    for (int i = 0; i < periods.size(); ++i)
        sheet.writeText(block, kFirstColumn + i, columns[periods[i]].caption, boldRight);
    const std::pair<LineKind, const char*> results[] = {{LineKind::SalesTotal, "Vendas Líquidas"},
                                                        {LineKind::ProfitTotal, "Lucro Bruto"},
                                                        {LineKind::NetProfit, "Lucro Líquido"}};
    QList<xlsx::ChartSeries> series;
    for (int r = 0; r < 3; ++r) {
        const int row = block + 1 + r;
        const int line = table.lineOf(results[r].first);
        sheet.writeText(row, 0, QString::fromUtf8(results[r].second));
        // Each chart cell is a formula pointing at the table's cell, with its value cached (0 when
        // there is none), so editing the table updates the chart.
        for (int i = 0; i < periods.size(); ++i)
            sheet.writeFormula(row, kFirstColumn + i, u'=' + ref(line, periods[i]),
                               table.cell(line, periods[i]).value.value_or(0),
                               xlsx::CellStyle::withFormat(kValue));
        const int last = kFirstColumn + int(periods.size()) - 1;
        // Categories come from the block's caption row and values from this result's row, both
        // spanning kFirstColumn to the last period.
        series << xlsx::ChartSeries{QString::fromUtf8(results[r].second),
                                    xlsx::Charts::range(name, block, kFirstColumn, block, last),
                                    xlsx::Charts::range(name, row, kFirstColumn, row, last)};
    }
    // The chart is placed below the block's header and three result rows, after one blank row.
    xlsx::Charts::insertColumnChart(book, sheet, block + 5, 0,
                                    QStringLiteral("Resultados por Período"), series, 2, 1.2);

    sheet.setColumnWidth(0, 44);
    for (int c = 0; c < columns.size(); ++c)
        sheet.setColumnWidth(kFirstColumn + c, columns[c].percent() ? 9 : 15);
    sheet.setLandscapeLetterOnePageWide();
}

}  // namespace report

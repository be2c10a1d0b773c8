/*
 * Writes the three margin columns beside the group table as formulas over the table's own cells,
 * each with a cached value taken from GroupFigures. For each group, cost is opening plus purchases
 * less closing, gross profit is sales less that cost, and the margin is profit over sales times
 * 100. The totals line sums cost and profit over the group lines and takes the margin of those
 * sums.
 */
#include "report/GroupMarginColumns.h"

#include "platform/xlsx/CellNames.h"
#include "platform/xlsx/Workbook.h"

namespace report {
namespace {

const QString kValue = QStringLiteral("#,##0.00");

QString cell(int row, int column) {
    return xlsx::cellName(row, column);
}

void writeMargin(xlsx::Sheet& sheet, const GroupTableColumns& t, int row, const GroupFigures& g,
                 bool bold) {
    const xlsx::CellStyle style = xlsx::CellStyle::withFormat(kValue, bold);
    // When the sales cell holds 0 the formula shows an empty text instead of dividing; sales 200
    // and profit 50 give 25.
    const QString formula =
        QStringLiteral("=IF(%1=0,\"\",%2/%1*100)").arg(cell(row, t.sales), cell(row, t.first + 1));
    // A figure with no margin caches an empty text, which is the formula's own result for zero
    // sales.
    if (const std::optional<double> margin = g.margem())
        sheet.writeFormula(row, t.first + 2, formula, *margin, style);
    else
        sheet.writeFormulaText(row, t.first + 2, formula, QString(), style);
}

}  // namespace

void writeGroupMarginTitles(xlsx::Sheet& sheet, const GroupTableColumns& t, int captionRow) {
    const xlsx::CellStyle right{QString(), true, xlsx::CellStyle::Align::Right};
    sheet.writeText(captionRow, t.first, QStringLiteral("CMV"), right);
    sheet.writeText(captionRow, t.first + 1, QStringLiteral("Lucro Bruto"), right);
    sheet.writeText(captionRow, t.first + 2, QStringLiteral("Margem %"), right);
    for (int c = 0; c < 3; ++c) sheet.setColumnWidth(t.first + c, 15);
}

void writeGroupMargins(xlsx::Sheet& sheet, const GroupTableColumns& t, int row,
                       const GroupFigures& g) {
    const xlsx::CellStyle style = xlsx::CellStyle::withFormat(kValue);
    sheet.writeFormula(row, t.first,
                       QStringLiteral("=%1+%2-%3")
                           .arg(cell(row, t.opening), cell(row, t.purchases), cell(row, t.closing)),
                       g.custo(), style);
    sheet.writeFormula(row, t.first + 1,
                       QStringLiteral("=%1-%2").arg(cell(row, t.sales), cell(row, t.first)),
                       g.lucroBruto(), style);
    writeMargin(sheet, t, row, g, false);
}

void writeGroupMarginTotals(xlsx::Sheet& sheet, const GroupTableColumns& t, int row, int firstLine,
                            int lastLine, const GroupFigures& total) {
    const xlsx::CellStyle style = xlsx::CellStyle::withFormat(kValue, true);
    // Columns first and first+1 hold cost then profit; the cached values come from total, not from
    // the lines.
    for (int c = 0; c < 2; ++c)
        sheet.writeFormula(row, t.first + c,
                           QStringLiteral("=SUM(%1:%2)")
                               .arg(cell(firstLine, t.first + c), cell(lastLine, t.first + c)),
                           c == 0 ? total.custo() : total.lucroBruto(), style);
    writeMargin(sheet, t, row, total, true);
}

}  // namespace report

/*
 * Builds column charts through libxlsxwriter. insertColumnChart adds a chart to the workbook's
 * library handle and adds one series per ChartSeries from its range formulas. It then sets the
 * title, a bottom legend and a thousands-grouped value axis, and places the chart on the sheet.
 * range builds those formulas. Each refusal by the library becomes an XlsxError, and a workbook
 * that has been saved is refused before anything is added.
 */
#include "platform/xlsx/Chart.h"

#include <xlsxwriter.h>

#include "platform/xlsx/CellNames.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"

namespace xlsx {
QString Charts::range(const QString& sheetName, int firstRow, int firstColumn, int lastRow,
                      int lastColumn) {
    QString quoted = sheetName;
    // A quote inside a sheet name is doubled, as formula syntax requires inside a quoted sheet
    // name.
    quoted.replace(u'\'', QStringLiteral("''"));
    // Example: sheet "Mês a Mês", rows 2 to 2, columns 1 to 12 gives "='Mês a Mês'!$B$3:$M$3".
    return QStringLiteral("='%1'!%2:%3")
        .arg(quoted, cellName(firstRow, firstColumn, true), cellName(lastRow, lastColumn, true));
}

void Charts::insertColumnChart(Workbook& book, Sheet& sheet, int row, int column,
                               const QString& title, const QList<ChartSeries>& series,
                               double xScale, double yScale) {
    // book_ is null once Workbook::save has run.
    if (!book.book_)
        throw XlsxError(QStringLiteral("A pasta de trabalho %1 já foi gravada.").arg(book.path()));
    lxw_chart* chart = workbook_add_chart(book.book_, LXW_CHART_COLUMN);
    if (!chart)
        throw XlsxError(QStringLiteral("Não foi possível criar o gráfico \"%1\".").arg(title));
    for (const ChartSeries& s : series) {
        // The UTF-8 copies are held in locals, so their pointers stay valid through the call.
        const QByteArray categories = s.categories.toUtf8(), values = s.values.toUtf8();
        lxw_chart_series* added =
            chart_add_series(chart, categories.constData(), values.constData());
        if (!added)
            throw XlsxError(
                QStringLiteral("Série inválida no gráfico \"%1\": %2").arg(title, s.values));
        chart_series_set_name(added, s.name.toUtf8().constData());
    }
    chart_title_set_name(chart, title.toUtf8().constData());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    // The value axis shows whole numbers with thousands separators.
    chart_axis_set_num_format(chart->y_axis, "#,##0");
    // Value-initialised, so the members not set here are zero.
    lxw_chart_options options{};
    options.x_scale = xScale;
    options.y_scale = yScale;
    // The chart goes in with its top-left corner at (row, column); a failure's library message is
    // added to the error.
    const lxw_error error = worksheet_insert_chart_opt(sheet.sheet_, lxw_row_t(row),
                                                       lxw_col_t(column), chart, &options);
    if (error != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Não foi possível inserir o gráfico \"%1\": %2")
                            .arg(title, QString::fromUtf8(lxw_strerror(error))));
}

}  // namespace xlsx

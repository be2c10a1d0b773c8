#pragma once
// Charts of a workbook, drawn by the spreadsheet itself from ranges of a sheet: a column chart
// whose series name their categories and values by range formulas ("='Mês a Mês'!$B$3:$M$3").

#include <QList>
#include <QString>

namespace xlsx {

class Sheet;
class Workbook;

struct ChartSeries {
    QString name;
    QString categories;  // range formula of the category captions
    QString values;      // range formula of the values
};

class Charts {
public:
    // A column chart with a title and a legend below, placed with its top-left corner at the cell
    // (row, column) of sheet, scaled by the factors. XlsxError when the library refuses it.
    static void insertColumnChart(Workbook& book, Sheet& sheet, int row, int column,
                                  const QString& title, const QList<ChartSeries>& series,
                                  double xScale = 1, double yScale = 1);

    // An absolute range of a sheet as a chart formula; rows and columns count from 0.
    static QString range(const QString& sheetName, int firstRow, int firstColumn, int lastRow,
                         int lastColumn);
};

}  // namespace xlsx

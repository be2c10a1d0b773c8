#pragma once
// Reads a workbook back with an independent reader (openpyxl, run by /usr/bin/python3), so
// tests never check our writer with itself.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <vector>

namespace testsupport {

struct XlsxCell {
    int row = 0, column = 0;
    QString type;  // "number", "text", "date", "formula"
    QJsonValue value;
    QString format;
    bool bold = false;
    QJsonValue cached;  // a formula's cached value
};

struct XlsxSeries {
    QString title;
    QString categories, values;  // range formulas ("'Mês a Mês'!$B$40:$D$40")
};

struct XlsxChart {
    QString kind;  // openpyxl's tag: "barChart", "lineChart", ...
    std::vector<XlsxSeries> series;
};

struct XlsxSheet {
    QString name;
    std::vector<XlsxCell> cells;
    QJsonObject widths;  // column index (as text) -> width
    QString freeze;      // top-left cell of the scrolling part, empty when nothing is frozen
    QString orientation;
    int paper = 0;
    int fitWidth = 0, fitHeight = 0;
    bool fitToPage = false;
    std::vector<XlsxChart> charts;

    const XlsxCell* cell(int row, int column) const;
    // The cells of a one-row or one-column range of this sheet ("'Name'!$B$4:$D$4"), in order;
    // an empty cell is a null.
    QList<const XlsxCell*> range(const QString& formula) const;
    int rowCount() const;  // 1 + the last row holding a cell, 0 when empty
    double width(int column) const { return widths.value(QString::number(column)).toDouble(); }
};

struct XlsxBook {
    std::vector<XlsxSheet> sheets;
    QStringList sheetNames() const;
};

// Fails the calling test (and returns an empty book) when the reader cannot read the file.
XlsxBook readXlsx(const QString& path);

}  // namespace testsupport

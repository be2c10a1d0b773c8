/*
 * Runs the reader script under python3 and turns its JSON output into the plain structs of
 * XlsxReader.h, then offers lookups on them. readXlsx fills each sheet's cells, layout settings
 * and charts in the order the JSON lists them. cell, range and rowCount scan the cell list one by
 * one, so their cost grows with the sheet. Rows and columns are used as zero-based indices, and
 * range converts A1 references to match.
 */
#include "tests/support/XlsxReader.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

const XlsxCell* XlsxSheet::cell(int row, int column) const {
    for (const XlsxCell& c : cells)
        if (c.row == row && c.column == column) return &c;
    return nullptr;
}

QList<const XlsxCell*> XlsxSheet::range(const QString& formula) const {
    // Only the part after the sheet's name: the cells are this sheet's.
    static const QRegularExpression cells(
        QStringLiteral("\\$?([A-Z]+)\\$?(\\d+):\\$?([A-Z]+)\\$?(\\d+)$"));
    // The '$' signs are optional, so "B4:D4" and "$B$4:$D$4" both match. The trailing '$' anchor
    // ties the match to the end of the text, after any sheet name.
    const QRegularExpressionMatch m = cells.match(formula);
    QList<const XlsxCell*> out;
    if (!m.hasMatch()) return out;
    const auto column = [](const QString& letters) {
        // Letters count in base 26 with no zero digit (A=1, Z=26, AA=27). For example, "AB" gives
        // 1*26+2 = 28, which less 1 is column 27.
        int c = 0;
        for (QChar ch : letters) c = c * 26 + (ch.unicode() - u'A' + 1);
        return c - 1;
    };
    const int c0 = column(m.captured(1)), r0 = m.captured(2).toInt() - 1;
    const int c1 = column(m.captured(3)), r1 = m.captured(4).toInt() - 1;
    // Every row and column of the rectangle is walked, so a two-dimensional range also works, row
    // by row. A reversed range such as D4:B4 yields nothing, and a missing cell adds a nullptr.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) out << cell(r, c);
    return out;
}

int XlsxSheet::rowCount() const {
    int rows = 0;
    // One is added because rows are zero-based: a sheet with cells only in row 0 counts 1.
    for (const XlsxCell& c : cells) rows = std::max(rows, c.row + 1);
    return rows;
}

QStringList XlsxBook::sheetNames() const {
    QStringList names;
    for (const XlsxSheet& s : sheets) names << s.name;
    return names;
}

XlsxBook readXlsx(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DRE_READ_XLSX_SCRIPT), path});
    // Waits at most two minutes for the script.
    reader.waitForFinished(120000);
    const QByteArray out = reader.readAllStandardOutput();
    // A crash or a non-zero exit fails the calling test non-fatally, with the script's stderr in
    // the message. The empty book that is returned lets the test go on to its own checks.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    XlsxBook book;
    // Output that is not a JSON object, or that has no sheets array, gives an empty book without
    // any failure.
    for (const QJsonValue& s : QJsonDocument::fromJson(out).object().value("sheets").toArray()) {
        const QJsonObject o = s.toObject();
        XlsxSheet sheet;
        sheet.name = o.value("name").toString();
        sheet.widths = o.value("widths").toObject();
        sheet.freeze = o.value("freeze").toString();
        sheet.orientation = o.value("orientation").toString();
        // A missing key or a JSON null becomes 0 here through the invalid variant.
        sheet.paper = o.value("paper").toVariant().toInt();
        sheet.fitWidth = o.value("fitWidth").toVariant().toInt();
        sheet.fitHeight = o.value("fitHeight").toVariant().toInt();
        sheet.fitToPage = o.value("fitToPage").toBool();
        for (const QJsonValue& c : o.value("cells").toArray()) {
            const QJsonObject co = c.toObject();
            // The braces fill XlsxCell in declaration order: row, column, type, value, format,
            // bold and cached. value and cached stay raw JSON, so numbers, text and null keep
            // their kind.
            sheet.cells.push_back({co.value("row").toInt(), co.value("column").toInt(),
                                   co.value("type").toString(), co.value("value"),
                                   co.value("format").toString(), co.value("bold").toBool(),
                                   co.value("cached")});
        }
        for (const QJsonValue& c : o.value("charts").toArray()) {
            XlsxChart chart;
            chart.kind = c.toObject().value("kind").toString();
            for (const QJsonValue& v : c.toObject().value("series").toArray()) {
                const QJsonObject so = v.toObject();
                chart.series.push_back({so.value("title").toString(),
                                        so.value("categories").toString(),
                                        so.value("values").toString()});
            }
            sheet.charts.push_back(std::move(chart));
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

}  // namespace testsupport

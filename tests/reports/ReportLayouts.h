#pragma once
// Small layouts for engine tests: a 100 × 100 mm page with 10 mm margins, a 10 mm page header
// ("CABECALHO") and a 10 mm page footer ("Pagina" and the page number), which leaves 60 mm for
// the bands in between.

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/reports/TableSource.h"

namespace rpt::test {

// bands: the JSON members for title, groups, detail and summary, without braces.
inline QByteArray pageLayout(const QString& bands) {
    return QStringLiteral(R"({
  "name": "teste", "font": {"family": "Arial", "size": 8},
  "page": {"paper": "custom", "width": 100, "height": 100,
           "margins": {"top": 10, "bottom": 10, "left": 10, "right": 10}},
  "mainPipeline": "principal",
  "pageHeader": {"height": 10, "items": [
      {"type": "label", "text": "CABECALHO", "left": 0, "top": 1, "width": 40, "height": 4}]},
  "pageFooter": {"height": 10, "items": [
      {"type": "label", "text": "Pagina", "left": 0, "top": 1, "width": 20, "height": 4},
      {"type": "systemVariable", "variable": "pageNumber", "left": 20, "top": 1, "width": 10, "height": 4}]},
  %1
})")
        .arg(bands)
        .toUtf8();
}

// A 10 mm detail band printing caption and the row's N.
inline QString numberedDetail(const QString& caption = QStringLiteral("linha")) {
    return QStringLiteral(R"("detail": {"height": 10, "items": [
    {"type": "label", "text": "%1", "left": 0, "top": 1, "width": 15, "height": 4},
    {"type": "dbText", "pipeline": "principal", "field": "N", "left": 15, "top": 1, "width": 10, "height": 4}]})")
        .arg(caption);
}

// Rows N = 1..count with V = N and an optional group column.
inline TableSource numberedRows(int count, const QStringList& groups = {}) {
    std::vector<QVariantList> rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back(
            {n, double(n), groups.isEmpty() ? QString() : groups[(n - 1) % groups.size()]});
    return TableSource({QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("G")}, rows);
}

}  // namespace rpt::test

#include "app/FiguresConferencia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// Sums of floating-point figures leave noise in the last digits: a difference is shown to the
// thousandth of a unit of weight and to the cent, divided rather than multiplied back so that it
// is the double nearest the decimal figure and prints as such (289.9, not 289.90000000000003).
double roundTo(double v, double unit) {
    const double steps = std::round(1 / unit);
    const double r = std::round(v * steps) / steps;
    return r == 0 ? 0 : r;  // no "-0"
}

}  // namespace

QString conferenciaJson(pdb::Query& movement) {
    QJsonArray groups;
    const auto figure = [&](const char* column) {
        return movement.fieldByName(QLatin1String(column)).asFloat();
    };
    for (movement.first(); !movement.eof(); movement.next()) {
        const double openingWeight = figure("PESO_ESTOQUE_INICIAL") + figure("COMPRA_PESO");
        const double openingValue = figure("VALOR_ESTOQUE_INICIAL") + figure("COMPRA_VALOR");
        const double weight = openingWeight - figure("VENDA_PESO") - figure("PESO_ESTOQUE_FINAL");
        const double unitCost = openingWeight > 0 ? openingValue / openingWeight
                                : figure("PESO_ESTOQUE_FINAL") > 0
                                    ? figure("VALOR_ESTOQUE_FINAL") / figure("PESO_ESTOQUE_FINAL")
                                    : 0;
        groups.append(
            QJsonObject{{QStringLiteral("CODIGO_GRUPO"),
                         movement.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat()},
                        {QStringLiteral("NOME_GRUPO"),
                         movement.fieldByName(QStringLiteral("NOME_GRUPO")).asString()},
                        {QStringLiteral("DIFERENCA_PESO"), roundTo(weight, 0.001)},
                        {QStringLiteral("DIFERENCA_VALOR"), roundTo(weight * unitCost, 0.01)}});
    }
    if (groups.isEmpty()) return QStringLiteral("[]");
    QStringList rows;
    for (const QJsonValue& g : groups)
        rows << QStringLiteral("    ") +
                    QString::fromUtf8(QJsonDocument(g.toObject()).toJson(QJsonDocument::Compact));
    return QStringLiteral("[\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

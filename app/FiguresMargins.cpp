/*
 * Turns each group of the statement figures into one compact JSON line with its sales, cost, gross
 * profit and margin. The lines are joined into an array indented for the figures document, and a
 * group whose margem() is empty gets a JSON null.
 */
#include "app/FiguresMargins.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "report/StatementFigures.h"

QString margensJson(const report::StatementFigures& figures) {
    QStringList rows;
    for (const report::GroupFigures& g : figures.grupos) {
        const std::optional<double> margin = g.margem();
        const QJsonObject row{
            {QStringLiteral("CODIGO_GRUPO"), g.codigo},
            {QStringLiteral("NOME_GRUPO"), g.nome},
            {QStringLiteral("VENDA_VALOR"), g.vendaValor},
            {QStringLiteral("CUSTO_MERCADORIAS_VENDIDAS"), g.custo()},
            {QStringLiteral("LUCRO_BRUTO"), g.lucroBruto()},
            {QStringLiteral("MARGEM_BRUTA"), margin ? QJsonValue(*margin) : QJsonValue()}};
        rows << QStringLiteral("    ") +
                    QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
    }
    // With no groups the result is [] on one line, like the document's other arrays.
    if (rows.isEmpty()) return QStringLiteral("[]");
    return QStringLiteral("[\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

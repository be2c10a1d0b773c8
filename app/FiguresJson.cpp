/*
 * Writes a run of the income statement as one JSON document, built by hand member by member. It
 * holds the parameters, a no-data flag with its message, the six result sets in a fixed order, the
 * group checks and the margins from margensJson. Result-set objects are assembled as text so their
 * members keep the column order. QJsonDocument is used only to escape single strings and to print
 * flat objects, whose keys it sorts. Nested arrays are indented by two spaces to sit inside the
 * top-level object.
 */
#include "app/FiguresJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cmath>

#include "app/FiguresMargins.h"
#include "platform/db/DecimalFigures.h"
#include "report/IncomeStatement.h"
#include "report/StatementFigures.h"

namespace {

// Written by hand so that columns keep the engine's order.

QString jsonString(const QString& s) {
    // Escapes through a one-element array: "x" prints as ["x"], and dropping the first and last
    // byte leaves the quoted "x".
    const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonNumber(double v) {
    return pdb::decimalText(v);
}

QString jsonValue(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("null");
    // Types not listed, such as bool or QDate, fall to toString and become JSON strings, e.g. a
    // bool prints as "true" in quotes.
    switch (v.typeId()) {
        case QMetaType::Double:
            return jsonNumber(v.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(v.toLongLong());
        case QMetaType::QDateTime:
            return jsonString(v.toDateTime().toString(Qt::ISODate));
        case QMetaType::QByteArray:
            // Binary columns are written as base64 text.
            return jsonString(QString::fromLatin1(v.toByteArray().toBase64()));
        default:
            return jsonString(v.toString());
    }
}

QString jsonCodes(const QList<int>& codes) {
    QStringList items;
    for (int code : codes) items << QString::number(code);
    // For example {3, 7} gives "[3, 7]" and an empty list gives "[]".
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

// The rows of a result set, one object per line, keyed by the upper-case column names.
QString jsonRows(const report::ResultTable& t) {
    QStringList rows;
    for (const QVariantList& row : t.rows) {
        QStringList members;
        // row.value(i) yields a null QVariant for a row shorter than the columns, which is written
        // as null.
        for (int i = 0; i < t.columns.size(); ++i)
            members << jsonString(t.columns[i].toUpper()) + QStringLiteral(": ") +
                           jsonValue(row.value(i));
        rows << QStringLiteral("    {") + members.join(QStringLiteral(", ")) + u'}';
    }
    if (rows.isEmpty()) return QStringLiteral("[]");
    return QStringLiteral("[\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

QString jsonDate(const QDate& d) {
    return jsonString(d.toString(Qt::ISODate));
}

// The roll-forward check, one object per group.
QString jsonConferencia(const QList<report::GroupCheck>& checks) {
    if (checks.isEmpty()) return QStringLiteral("[]");
    QStringList rows;
    for (const report::GroupCheck& g : checks) {
        // QJsonObject sorts its keys, so the line reads CODIGO_GRUPO, DIFERENCA_PESO,
        // DIFERENCA_VALOR, NOME_GRUPO, whatever the order here.
        const QJsonObject o{{QStringLiteral("CODIGO_GRUPO"), g.codigoGrupo},
                            {QStringLiteral("NOME_GRUPO"), g.nomeGrupo},
                            {QStringLiteral("DIFERENCA_PESO"), g.diferencaPeso},
                            {QStringLiteral("DIFERENCA_VALOR"), g.diferencaValor}};
        rows << QStringLiteral("    ") +
                    QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    return QStringLiteral("[\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

}  // namespace

void writeFiguresJson(QTextStream& out, const report::IncomeStatement& s,
                      const QString& noDataMessage) {
    const report::IncomeStatementParameters& p = s.parameters;
    out << "{\n  \"parametros\": {"
        << "\"CODIGO_EMPRESA\": " << jsonNumber(p.codigoEmpresa)
        << ", \"DATA_INICIAL\": " << jsonDate(p.dataInicio)
        << ", \"DATA_FINAL\": " << jsonDate(p.dataFim)
        << ", \"CODIGO_FAMILIA\": " << jsonNumber(p.codigoFamilia())
        << ", \"CODIGO_GRUPO\": " << jsonNumber(p.codigoGrupo())
        << ", \"TIPO\": " << jsonString(p.tipo) << ", \"DATA_BASE\": " << jsonDate(p.dataBase)
        << ", \"CODIGO_EMPRESA_LOCAL\": " << jsonNumber(p.codigoEmpresaLocal)
        << ", \"CODIGO_EMPENHO\": " << jsonNumber(p.conta())
        << ", \"TIPO_DATA\": " << jsonString(p.relativo)
        << ", \"ALMOXARIFADOS\": " << jsonCodes(s.almoxarifados)
        << ", \"DESCONSIDERA_CONTAS\": " << jsonCodes(s.desconsideraContas)
        << ", \"DESCONSIDERA_GRUPOS\": " << jsonCodes(s.desconsideraGrupos)
        << ", \"CATEGORIAS\": " << jsonCodes(s.categorias) << "},\n";
    const bool empty = !s.hasRows();
    out << "  \"sem_dados\": " << (empty ? "true" : "false") << ",\n";
    // "mensagem" is written only for an empty run; otherwise noDataMessage is ignored.
    if (empty) out << "  \"mensagem\": " << jsonString(noDataMessage) << ",\n";
    const report::StatementTables& t = s.tables;
    const std::pair<const char*, const report::ResultTable*> sets[] = {
        {"Qr_Relatorio", &t.Qr_Relatorio},
        {"Qr_Recebimentos", &t.Qr_Recebimentos},
        {"Qr_Pagamento", &t.Qr_Pagamento},
        {"Qr_DespesaContabil", &t.Qr_DespesaContabil},
        {"Qr_LucroBrutoAtualizado", &t.Qr_LucroBrutoAtualizado},
        {"Qr_LucroLiquido", &t.Qr_LucroLiquido}};
    // Every set ends with a comma because conferencia and margens always follow.
    for (const auto& [name, table] : sets)
        out << "  \"" << name << "\": " << jsonRows(*table) << ",\n";
    out << "  \"conferencia\": " << jsonConferencia(s.conferencia) << ",\n";
    // margens is the last member, so it has no trailing comma.
    out << "  \"margens\": " << margensJson(report::statementFigures(s)) << "\n}\n";
}

#include "app/FiguresJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <cmath>

#include "app/FiguresConferencia.h"
#include "app/FiguresMargins.h"
#include "report/IncomeStatementRun.h"
#include "report/StatementFigures.h"

namespace {

// Written by hand so that columns keep the engine's order.

QString jsonString(const QString& s) {
    const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonNumber(double v) {
    if (!std::isfinite(v)) return QStringLiteral("null");
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString jsonValue(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("null");
    switch (v.typeId()) {
        case QMetaType::Double:
            return jsonNumber(v.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(v.toLongLong());
        case QMetaType::QDateTime:
            return jsonString(v.toDateTime().toString(Qt::ISODate));
        case QMetaType::QByteArray:
            return jsonString(QString::fromLatin1(v.toByteArray().toBase64()));
        default:
            return jsonString(v.toString());
    }
}

// A comma list of the run ("1,2") as a JSON array of numbers.
QString jsonCodes(const QString& commaList) {
    QStringList items;
    for (const QString& code : commaList.split(u',', Qt::SkipEmptyParts))
        items << QString::number(code.trimmed().toLongLong());
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

// The rows of a result set, one object per line, keyed by the upper-case column names.
QString jsonRows(pdb::Query& q) {
    QStringList rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList members;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const pdb::Field f = q.field(i);
            members << jsonString(f.name().toUpper()) + QStringLiteral(": ") +
                           jsonValue(f.asVariant());
        }
        rows << QStringLiteral("    {") + members.join(QStringLiteral(", ")) + u'}';
    }
    if (rows.isEmpty()) return QStringLiteral("[]");
    return QStringLiteral("[\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

QString jsonParam(pdb::Query& q, const QString& name) {
    const QVariant v = q.paramByName(name).value().value;
    if (v.typeId() == QMetaType::QDateTime)
        return jsonString(v.toDateTime().date().toString(Qt::ISODate));
    if (v.typeId() == QMetaType::QString) return jsonString(v.toString());
    return jsonNumber(v.toDouble());
}

QString jsonDate(const QDateTime& d) {
    return jsonString(d.date().toString(Qt::ISODate));
}

}  // namespace

void writeFiguresJson(QTextStream& out, report::IncomeStatementRun& w,
                      const QString& noDataMessage) {
    report::IncomeStatementData& data = w.Data;
    pdb::Query& movement = data.Qr_Relatorio;
    const report::FigureChoices& choices = data.choices;
    out << "{\n  \"parametros\": {"
        << "\"CODIGO_EMPRESA\": " << jsonParam(movement, QStringLiteral("CODIGO_EMPRESA"))
        << ", \"DATA_INICIAL\": " << jsonParam(movement, QStringLiteral("DATA_INICIAL"))
        << ", \"DATA_FINAL\": " << jsonParam(movement, QStringLiteral("DATA_FINAL"))
        << ", \"CODIGO_FAMILIA\": " << jsonParam(movement, QStringLiteral("CODIGO_FAMILIA"))
        << ", \"CODIGO_GRUPO\": " << jsonParam(movement, QStringLiteral("CODIGO_GRUPO"))
        << ", \"TIPO\": " << jsonParam(movement, QStringLiteral("TIPO"))
        << ", \"DATA_BASE\": " << jsonDate(choices.dataBase)
        << ", \"CODIGO_EMPRESA_LOCAL\": " << jsonNumber(choices.codigoEmpresaLocal)
        << ", \"CODIGO_EMPENHO\": " << jsonNumber(choices.codigoEmpenho)
        << ", \"TIPO_DATA\": " << jsonString(choices.tipoData)
        << ", \"ALMOXARIFADOS\": " << jsonCodes(w.Almoxarifado)
        << ", \"DESCONSIDERA_CONTAS\": " << jsonCodes(w.DesconsideraContas)
        << ", \"DESCONSIDERA_GRUPOS\": " << jsonCodes(w.DesconsideraGrupo)
        << ", \"CATEGORIAS\": " << jsonCodes(w.CategoriaCompra) << "},\n";
    const bool empty = movement.isEmpty();
    out << "  \"sem_dados\": " << (empty ? "true" : "false") << ",\n";
    if (empty) out << "  \"mensagem\": " << jsonString(noDataMessage) << ",\n";
    const std::pair<const char*, pdb::Query*> sets[] = {
        {"Qr_Relatorio", &data.Qr_Relatorio},
        {"Qr_Recebimentos", &data.Qr_Recebimentos},
        {"Qr_Pagamento", &data.Qr_Pagamento},
        {"Qr_DespesaContabil", &data.Qr_DespesaContabil},
        {"Qr_LucroBrutoAtualizado", &data.Qr_LucroBrutoAtualizado},
        {"Qr_LucroLiquido", &data.Qr_LucroLiquido}};
    for (size_t i = 0; i < std::size(sets); ++i)
        out << "  \"" << sets[i].first << "\": " << jsonRows(*sets[i].second) << ",\n";
    out << "  \"conferencia\": " << conferenciaJson(movement) << ",\n";
    out << "  \"margens\": " << margensJson(report::readStatementFigures(data)) << "\n}\n";
}

// dre figures ... --json: sets up like the report run (IN-list keys 1 to 4, the six parameters of
// the movement query), opens the movement query, which opens the profit figures, and prints the
// parameters as used and every result set.

#include "app/FiguresCommand.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>

#include "app/CommandLine.h"
#include "app/CompanyWarehouses.h"
#include "app/FiguresReportOutput.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "report/IncomeStatementData.h"

namespace {

const char* const kUsage =
    "uso: dre figures --db DB --empresa N [--inicio DD/MM/AAAA] [--fim DD/MM/AAAA] "
    "[--empresa-local N] [--data-base DD/MM/AAAA] [--conta N] [--relativo B|E|V|C] "
    "[--almoxarifados L] [--categorias L] [--tipo P|M|T] [--familia N] [--grupo N] "
    "[--desconsidera-contas L] [--desconsidera-grupos L] (--json | --pdf ARQUIVO | --png PASTA)...";

[[noreturn]] void bad(const QString& message) {
    throw UsageError(message.toStdString());
}

QDateTime dateOption(const CommandLine& cl, const QString& name) {
    if (!cl.has(name)) return QDateTime(QDate::currentDate(), QTime(0, 0));
    const QString text = cl.value(name).trimmed();
    static const QRegularExpression shape(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!shape.match(text).hasMatch() || !d.isValid())
        bad(QStringLiteral("--%1: '%2' não é uma data DD/MM/AAAA").arg(name, text));
    return QDateTime(d, QTime(0, 0));
}

int codeOf(const QString& text, const QString& option) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    if (!ok || code < 0)
        bad(QStringLiteral("--%1: '%2' não é um código (número inteiro)").arg(option, text));
    return code;
}

int codeOption(const CommandLine& cl, const QString& name) {
    return cl.has(name) ? codeOf(cl.value(name), name) : 0;
}

// A comma-separated list of codes; empty items are skipped, as empty memo lines are.
QList<int> listOption(const CommandLine& cl, const QString& name) {
    QList<int> codes;
    for (const QString& item : cl.value(name).split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty()) codes << codeOf(item, name);
    return codes;
}

QString letterOption(const CommandLine& cl, const QString& name, const QString& letters,
                     const QString& fallback) {
    const QString v = cl.value(name, fallback).trimmed().toUpper();
    if (v.size() != 1 || !letters.contains(v))
        bad(QStringLiteral("--%1: '%2' não é uma das letras %3")
                .arg(name, cl.value(name),
                     letters.split(QString(), Qt::SkipEmptyParts).join(u'|')));
    return v;
}

// ---- JSON, written by hand so that columns keep the engine's order --------------------------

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

QString jsonCodes(const QList<int>& codes) {
    QStringList items;
    for (int c : codes) items << QString::number(c);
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

QString jsonDate(const QDateTime& d) {
    return jsonString(d.date().toString(Qt::ISODate));
}

// The codes as the report header prints the lists: joined with ",".
QString commaList(const QList<int>& codes) {
    QStringList texts;
    for (int c : codes) texts << QString::number(c);
    return texts.join(QLatin1Char(','));
}

}  // namespace

int runFigures(const QStringList& args) {
    const QStringList valued = {QStringLiteral("db"),
                                QStringLiteral("empresa"),
                                QStringLiteral("inicio"),
                                QStringLiteral("fim"),
                                QStringLiteral("empresa-local"),
                                QStringLiteral("data-base"),
                                QStringLiteral("conta"),
                                QStringLiteral("relativo"),
                                QStringLiteral("almoxarifados"),
                                QStringLiteral("categorias"),
                                QStringLiteral("tipo"),
                                QStringLiteral("familia"),
                                QStringLiteral("grupo"),
                                QStringLiteral("desconsidera-contas"),
                                QStringLiteral("desconsidera-grupos"),
                                QStringLiteral("pdf"),
                                QStringLiteral("png")};
    const CommandLine cl(args, valued, {QStringLiteral("json")});
    const bool json = cl.has(QStringLiteral("json"));
    const QString pdfPath = cl.value(QStringLiteral("pdf"));
    const QString pngDir = cl.value(QStringLiteral("png"));
    if (!cl.positional().isEmpty() || (!json && pdfPath.isEmpty() && pngDir.isEmpty()) ||
        !cl.has(QStringLiteral("empresa")))
        bad(QString::fromLatin1(kUsage));

    report::MovementParams movement;
    movement.codigoEmpresa = codeOption(cl, QStringLiteral("empresa"));
    movement.dataInicial = dateOption(cl, QStringLiteral("inicio"));
    movement.dataFinal = dateOption(cl, QStringLiteral("fim"));
    movement.codigoFamilia = codeOption(cl, QStringLiteral("familia"));
    movement.codigoGrupo = codeOption(cl, QStringLiteral("grupo"));
    movement.tipo =
        letterOption(cl, QStringLiteral("tipo"), QStringLiteral("PMT"), QStringLiteral("P"));
    report::FigureChoices choices;
    choices.dataBase = dateOption(cl, QStringLiteral("data-base"));
    choices.codigoEmpresaLocal = codeOption(cl, QStringLiteral("empresa-local"));
    choices.codigoEmpenho = codeOption(cl, QStringLiteral("conta"));
    choices.tipoData =
        letterOption(cl, QStringLiteral("relativo"), QStringLiteral("BEVC"), QStringLiteral("V"));
    const QList<int> categories = listOption(cl, QStringLiteral("categorias"));
    const QList<int> excludedAccounts = listOption(cl, QStringLiteral("desconsidera-contas"));
    const QList<int> excludedGroups = listOption(cl, QStringLiteral("desconsidera-grupos"));
    QList<int> warehouses = listOption(cl, QStringLiteral("almoxarifados"));
    if (movement.dataInicial > movement.dataFinal)
        bad(QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial."));

    auto connection = pdb::Connection::open(databaseTarget(cl));
    TDataModule_Library dataModule;
    dataModule.AdoptHostConnection(connection.get());
    // The session's company, as the ERP leaves it selected: the report's logo is read from it.
    if (movement.codigoEmpresa > 0) dataModule.SetEmpresa(movement.codigoEmpresa);

    if (!cl.has(QStringLiteral("almoxarifados")))
        for (const Warehouse& w : companyWarehouses(movement.codigoEmpresa)) warehouses << w.code;
    if (warehouses.isEmpty()) bad(QStringLiteral("Atenção! O Almoxarifado deve ser informado!."));
    report::writeInList(report::kWarehouses, warehouses);
    report::writeInList(report::kExcludedAccounts, excludedAccounts);
    report::writeInList(report::kExcludedGroups, excludedGroups);
    report::writeInList(report::kPurchaseCategories, categories);

    report::IncomeStatementData data;
    data.choices = choices;
    data.openRelatorio(movement);

    if (!pdfPath.isEmpty() || !pngDir.isEmpty()) {
        if (data.Qr_Relatorio.isEmpty())
            bad(
                QStringLiteral("Atenção! Não há dados para a Impressão do Relatório para os "
                               "parâmetros informados!."));
        report::HeaderChoices header;
        header.empresaLocal = choices.codigoEmpresaLocal;
        header.empresa = movement.codigoEmpresa;
        header.inicio = movement.dataInicial.date();
        header.fim = movement.dataFinal.date();
        header.dataBase = choices.dataBase.date();
        header.relativo = choices.tipoData;
        header.contaContabil = choices.codigoEmpenho;
        header.almoxarifado = commaList(warehouses);
        header.categoriaCompra = commaList(categories);
        header.desconsideraContas = commaList(excludedAccounts);
        header.desconsideraGrupo = commaList(excludedGroups);
        header.tipo = movement.tipo;
        header.familia = movement.codigoFamilia;
        header.grupo = movement.codigoGrupo;
        writeFiguresReport(data, header, pdfPath, pngDir);
    }
    if (!json) return 0;

    QTextStream out(stdout);
    out << "{\n  \"parametros\": {"
        << "\"CODIGO_EMPRESA\": " << jsonNumber(movement.codigoEmpresa)
        << ", \"DATA_INICIAL\": " << jsonDate(movement.dataInicial)
        << ", \"DATA_FINAL\": " << jsonDate(movement.dataFinal)
        << ", \"CODIGO_FAMILIA\": " << jsonNumber(movement.codigoFamilia)
        << ", \"CODIGO_GRUPO\": " << jsonNumber(movement.codigoGrupo)
        << ", \"TIPO\": " << jsonString(movement.tipo)
        << ", \"DATA_BASE\": " << jsonDate(choices.dataBase)
        << ", \"CODIGO_EMPRESA_LOCAL\": " << jsonNumber(choices.codigoEmpresaLocal)
        << ", \"CODIGO_EMPENHO\": " << jsonNumber(choices.codigoEmpenho)
        << ", \"TIPO_DATA\": " << jsonString(choices.tipoData)
        << ", \"ALMOXARIFADOS\": " << jsonCodes(warehouses)
        << ", \"DESCONSIDERA_CONTAS\": " << jsonCodes(excludedAccounts)
        << ", \"DESCONSIDERA_GRUPOS\": " << jsonCodes(excludedGroups)
        << ", \"CATEGORIAS\": " << jsonCodes(categories) << "},\n";
    const bool empty = data.Qr_Relatorio.isEmpty();
    out << "  \"sem_dados\": " << (empty ? "true" : "false") << ",\n";
    if (empty)
        out << "  \"mensagem\": "
            << jsonString(QStringLiteral("Atenção! Não há dados para a Impressão do Relatório "
                                         "para os parâmetros informados!."))
            << ",\n";
    const std::pair<const char*, pdb::Query*> sets[] = {
        {"Qr_Relatorio", &data.Qr_Relatorio},
        {"Qr_Recebimentos", &data.Qr_Recebimentos},
        {"Qr_Pagamento", &data.Qr_Pagamento},
        {"Qr_DespesaContabil", &data.Qr_DespesaContabil},
        {"Qr_LucroBrutoAtualizado", &data.Qr_LucroBrutoAtualizado},
        {"Qr_LucroLiquido", &data.Qr_LucroLiquido}};
    for (size_t i = 0; i < std::size(sets); ++i)
        out << "  \"" << sets[i].first << "\": " << jsonRows(*sets[i].second)
            << (i + 1 < std::size(sets) ? ",\n" : "\n");
    out << "}\n";
    return 0;
}

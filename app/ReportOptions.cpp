/*
 * Parses the options of dre report and dre figures into ReportOptions and checks only the form of
 * each value. Both commands take the same value options; the flags differ only in --print, which
 * report alone accepts. The combination of outputs and the required company are checked before any
 * value is parsed, so a wrong combination gets the whole usage text. Each value parser then throws
 * UsageError naming its option.
 */
#include "app/ReportOptions.h"

#include <QDate>
#include <QRegularExpression>

#include "app/CommandLine.h"

namespace {

const char* const kFiguresUsage =
    "uso: dre figures --db DB --empresa N [--inicio DD/MM/AAAA] [--fim DD/MM/AAAA] "
    "[--empresa-local N] [--data-base DD/MM/AAAA] [--conta N] [--relativo B|E|V|C] "
    "[--almoxarifados L] [--categorias L] [--tipo P|M|T] [--familia N] [--grupo N] "
    "[--desconsidera-contas L] [--desconsidera-grupos L] [--language 1|2|3] "
    "[--por-mes] [--comparar-ano-anterior] "
    "(--json | --pdf ARQUIVO | --png PASTA | --xlsx ARQUIVO)...";

const char* const kReportUsage =
    "uso: dre report [--db DB] --empresa N [--inicio DD/MM/AAAA] [--fim DD/MM/AAAA] "
    "[--empresa-local N] [--data-base DD/MM/AAAA] [--conta N] [--relativo B|E|V|C] "
    "[--almoxarifados L] [--categorias L] [--tipo P|M|T] [--familia N] [--grupo N] "
    "[--desconsidera-contas L] [--desconsidera-grupos L] [--language 1|2|3] "
    "[--por-mes] [--comparar-ano-anterior] "
    "(--pdf ARQUIVO | --png PASTA | --xlsx ARQUIVO | --print | --json)";

// Marked noreturn so callers can use it in a branch without returning a value.
[[noreturn]] void bad(const QString& message) {
    throw UsageError(message.toStdString());
}

int codeOf(const QString& text, const QString& option) {
    bool ok = false;
    // Trimmed first, so " 12 " gives 12. Both "-3" and "1.5" are refused, the first by the sign
    // check and the second by toInt.
    const int code = text.trimmed().toInt(&ok);
    if (!ok || code < 0)
        bad(QStringLiteral("--%1: '%2' não é um código (número inteiro)").arg(option, text));
    return code;
}

std::optional<int> codeOption(const CommandLine& cl, const QString& name) {
    if (!cl.has(name)) return std::nullopt;
    return codeOf(cl.value(name), name);
}

std::optional<QString> dateOption(const CommandLine& cl, const QString& name) {
    if (!cl.has(name)) return std::nullopt;
    const QString text = cl.value(name).trimmed();
    // An empty date is a date not entered, as in the window: the run's checks say so.
    if (text.isEmpty()) return text;
    // The pattern refuses a one-digit day or month, and QDate refuses a day that the month lacks.
    static const QRegularExpression shape(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!shape.match(text).hasMatch() ||
        !QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid())
        bad(QStringLiteral("--%1: '%2' não é uma data DD/MM/AAAA").arg(name, text));
    return text;
}

// A comma-separated list of codes, one memo line each; empty items are skipped, as empty memo
// lines are.
std::optional<QStringList> listOption(const CommandLine& cl, const QString& name) {
    if (!cl.has(name)) return std::nullopt;
    QStringList lines;
    // For example "12,,15 " gives ["12","15"], and "12,x" throws. Each item is rewritten from its
    // number, so " 007" becomes "7". An empty value gives an empty list, which empties the memo.
    for (const QString& item : cl.value(name).split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty()) lines << QString::number(codeOf(item, name));
    return lines;
}

std::optional<QString> letterOption(const CommandLine& cl, const QString& name,
                                    const QString& letters) {
    if (!cl.has(name)) return std::nullopt;
    // Upper-cased, so "e" is accepted as "E". The size check keeps a multi-letter value such as
    // "BE" from matching as a substring.
    const QString v = cl.value(name).trimmed().toUpper();
    if (v.size() != 1 || !letters.contains(v))
        bad(QStringLiteral("--%1: '%2' não é uma das letras %3")
                .arg(name, cl.value(name),
                     letters.split(QString(), Qt::SkipEmptyParts).join(u'|')));
    return v;
}

}  // namespace

ReportOptions parseReportOptions(const QStringList& args, BatchCommand command) {
    const bool figures = command == BatchCommand::Figures;
    const QString usage = QString::fromLatin1(figures ? kFiguresUsage : kReportUsage);
    QStringList flags{QStringLiteral("json"), QStringLiteral("por-mes"),
                      QStringLiteral("comparar-ano-anterior")};
    if (!figures) flags << QStringLiteral("print");
    const CommandLine cl(
        args,
        {QStringLiteral("db"), QStringLiteral("empresa"), QStringLiteral("inicio"),
         QStringLiteral("fim"), QStringLiteral("empresa-local"), QStringLiteral("data-base"),
         QStringLiteral("conta"), QStringLiteral("relativo"), QStringLiteral("almoxarifados"),
         QStringLiteral("categorias"), QStringLiteral("tipo"), QStringLiteral("familia"),
         QStringLiteral("grupo"), QStringLiteral("desconsidera-contas"),
         QStringLiteral("desconsidera-grupos"), QStringLiteral("language"), QStringLiteral("pdf"),
         QStringLiteral("png"), QStringLiteral("xlsx")},
        flags);
    ReportOptions o;
    o.json = cl.has(QStringLiteral("json"));
    o.print = cl.has(QStringLiteral("print"));
    o.porMes = cl.has(QStringLiteral("por-mes"));
    o.compararAnoAnterior = cl.has(QStringLiteral("comparar-ano-anterior"));
    o.pdfPath = cl.value(QStringLiteral("pdf"));
    o.pngDir = cl.value(QStringLiteral("png"));
    o.xlsxPath = cl.value(QStringLiteral("xlsx"));
    const bool files =
        o.json || !o.pdfPath.isEmpty() || !o.pngDir.isEmpty() || !o.xlsxPath.isEmpty();
    // The company is the session's, as the ERP always has one selected when it opens the window.
    const bool periods = o.porMes || o.compararAnoAnterior;
    // JSON counts as an output here. Positional arguments, no output at all, --print with an
    // output, --print with period columns, or a missing --empresa all give the usage text. For
    // example, --print --json is refused.
    if (!cl.positional().isEmpty() || (!files && !o.print) || (files && o.print) ||
        (periods && o.print) || !cl.has(QStringLiteral("empresa")))
        bad(usage);

    o.database = databaseTarget(cl);
    o.empresa = codeOption(cl, QStringLiteral("empresa"));
    o.empresaLocal = codeOption(cl, QStringLiteral("empresa-local"));
    o.conta = codeOption(cl, QStringLiteral("conta"));
    o.familia = codeOption(cl, QStringLiteral("familia"));
    o.grupo = codeOption(cl, QStringLiteral("grupo"));
    o.inicio = dateOption(cl, QStringLiteral("inicio"));
    o.fim = dateOption(cl, QStringLiteral("fim"));
    o.dataBase = dateOption(cl, QStringLiteral("data-base"));
    o.relativo = letterOption(cl, QStringLiteral("relativo"), QStringLiteral("BEVC"));
    o.tipo = letterOption(cl, QStringLiteral("tipo"), QStringLiteral("PMT"));
    o.almoxarifados = listOption(cl, QStringLiteral("almoxarifados"));
    o.categorias = listOption(cl, QStringLiteral("categorias"));
    o.desconsideraContas = listOption(cl, QStringLiteral("desconsidera-contas"));
    o.desconsideraGrupos = listOption(cl, QStringLiteral("desconsidera-grupos"));
    o.language = languageOption(cl);
    // The window enables the group fields only while a family is set.
    const bool family = o.familia.value_or(0) != 0;
    if (!family &&
        (o.grupo.value_or(0) != 0 || (o.desconsideraGrupos && !o.desconsideraGrupos->isEmpty())))
        bad(
            QStringLiteral("--grupo e --desconsidera-grupos pedem --familia: sem família a "
                           "janela não aceita grupo"));
    return o;
}

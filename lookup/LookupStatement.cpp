/*
 * Builds and edits the lookup statement as a list of lines. The caller's statement is wrapped in
 * an outer select, followed by a WHERE marker line and an ORDER BY marker line. setSearchLine and
 * setOrderLine find those markers by their last occurrence and rewrite what follows them.
 * predicate gives the bound-parameter side of a search condition, and columnExpression gives the
 * column side; caseValue gives the typed text the same case treatment as the column.
 */
#include "lookup/LookupStatement.h"

#include <stdexcept>

namespace lookup {

const QStringList& searchOperators() {
    static const QStringList items{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return items;
}

const QStringList& searchOperatorsOlder() {
    static const QStringList items{
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return items;
}

// Example: a"b becomes "a""b", so an inner quote cannot end the identifier early.
QString quoteName(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Any code unit up to 0x20 counts, so tabs and line breaks go too; text made only of these yields
// an empty string.
QString trimControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

QStringList wrappedLines(const QString& head, const QString& sql, const QString& tail,
                         const QString& orderField) {
    // A fresh list has the WHERE marker at index 3 and the ORDER BY marker at 4.
    QStringList lines{head, sql, tail, kWhereMarker, kOrderMarker};
    const QString order = orderField.trimmed();
    if (!order.isEmpty()) lines << QStringLiteral("ORDER BY ") + quoteName(order);
    return lines;
}

QStringList lookupLines(const QString& sql, const QString& orderField) {
    return wrappedLines(QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), orderField);
}

// Searching from the end means a marker text inside the caller's statement does not hide the
// appended marker lines.
int lastLineContaining(const QStringList& lines, const QString& marker) {
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

namespace {

bool isLikeOperator(const QString& item) {
    return item == QLatin1String("Iniciado") || item == QLatin1String("Finalizado") ||
           item == QLatin1String("Contendo");
}

}  // namespace

// Example: "Iniciado" with " ab " gives "LIKE :ValorPesquisa" bound to "ab%"; "=" gives "=
// :ValorPesquisa" bound to "ab".
Predicate predicate(const QString& operatorItem, const QString& value) {
    const QString v = trimControls(value);
    const QString param = QLatin1Char(':') + kSearchParam;
    if (operatorItem == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + param, v + u'%'};
    if (operatorItem == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + param, u'%' + v};
    if (operatorItem == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + param, u'%' + v + u'%'};
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<"),
                                         QStringLiteral("<="), QStringLiteral(">"),
                                         QStringLiteral(">="), QStringLiteral("<>")};
    if (comparisons.contains(operatorItem)) return {operatorItem + u' ' + param, v};
    throw std::invalid_argument("unknown search operator");
}

QString columnExpression(const QString& column, CaseMode mode, pdb::FieldType type,
                         const QString& operatorItem) {
    QString expression = quoteName(column);
    const bool number = type == pdb::FieldType::Integer || type == pdb::FieldType::Float;
    // Example for an Integer column COD: Identical with "=" keeps the quoted "COD"; Identical with
    // "Contendo" gives to_char("COD"); Upper with "=" gives Upper(to_char("COD")).
    if (number && (mode != CaseMode::Identical || isLikeOperator(operatorItem)))
        expression = QStringLiteral("to_char(%1)").arg(expression);
    switch (mode) {
        case CaseMode::Upper:
            return QStringLiteral("Upper(%1)").arg(expression);
        case CaseMode::Lower:
            return QStringLiteral("Lower(%1)").arg(expression);
        case CaseMode::Identical:
            break;
    }
    return expression;
}

QString caseValue(const QString& text, CaseMode mode) {
    switch (mode) {
        // Every letter, accented ones too, as the database's upper() and lower() convert them.
        case CaseMode::Upper:
            return text.toUpper();
        case CaseMode::Lower:
            return text.toLower();
        case CaseMode::Identical:
            break;
    }
    return text;
}

void setSearchLine(QStringList& lines, const QString& condition) {
    const int w = lastLineContaining(lines, kWhereMarker);
    const int o = lastLineContaining(lines, kOrderMarker);
    if (w < 0 || o < 0) throw std::logic_error("lookup statement without its marker lines");
    // Trace: WHERE marker at 3, a condition at 4, ORDER BY marker at 5; two lines go, then the
    // marker and the new condition return at 3 and 4, so repeated searches never pile up
    // conditions.
    for (int i = 0; i < o - w; ++i) lines.removeAt(w);
    lines.insert(w, kWhereMarker);
    lines.insert(w + 1, QStringLiteral("WHERE ") + condition);
}

void setOrderLine(QStringList& lines, const QString& column) {
    const int k = lastLineContaining(lines, kOrderMarker);
    // Any earlier ORDER BY line goes with the marker; with no marker, nothing is erased and both
    // lines are simply appended.
    if (k >= 0) lines.erase(lines.begin() + k, lines.end());
    lines << kOrderMarker << QStringLiteral("ORDER BY ") + quoteName(column);
}

}  // namespace lookup

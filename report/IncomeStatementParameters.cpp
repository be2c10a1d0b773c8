/*
 * Turns the window's texts into values: code fields into numbers, memo texts into lines, and
 * choice letters into the captions the report header prints; an unknown letter gets an empty
 * caption.
 */
#include "report/IncomeStatementParameters.h"

namespace report {

// Every digit anywhere in the text counts and everything else is dropped, so "-1a2" reads 12 and
// then -12, while "x-3" stays 3 because only a leading "-" negates; a value of 0 is never negated.
double IncomeStatementParameters::codeValue(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    const double value = digits.isEmpty() ? 0 : digits.toDouble();
    return value != 0 && text.startsWith(u'-') ? -value : value;
}

QStringList memoLines(const QString& text) {
    return text.split(u'\n');
}

QString relativoCaption(const QString& letter) {
    if (letter == u'B') return QStringLiteral("Baixa");
    if (letter == u'E') return QString::fromUtf8("Emissão");
    if (letter == u'V') return QStringLiteral("Vencimento");
    if (letter == u'C') return QString::fromUtf8("Criação");
    return {};
}

QString tipoCaption(const QString& letter) {
    if (letter == u'P') return QStringLiteral("Produtos");
    if (letter == u'M') return QString::fromUtf8("Materiais e Serviços");
    if (letter == u'T') return QStringLiteral("Todos");
    return {};
}

}  // namespace report

/*
 * Turns typed text into an int or a valid date, throwing ConversionError with a Portuguese message
 * that quotes the text.
 */
#include "platform/ui/Conversions.h"

#include <QRegularExpression>

#include "platform/ui/DateFormat.h"

namespace pui {

int textToInteger(const QString& text) {
    // Only leading spaces are allowed: "  -42" gives -42, while "42 " or a tab fails.
    static const QRegularExpression integer(QStringLiteral("^ *([+-]?[0-9]+)$"));
    const QRegularExpressionMatch match = integer.match(text);
    bool ok = false;
    // toInt reports failure on overflow, so "99999999999" throws although the pattern matched.
    const int value = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
    if (!ok)
        throw ConversionError(
            QStringLiteral("'%1' não é um valor inteiro válido.").arg(text).toStdString());
    return value;
}

QDate textToValidDate(const QString& text) {
    // Only the validity of textToDate's result is checked here.
    const QDate date = textToDate(text);
    if (!date.isValid())
        throw ConversionError(
            QStringLiteral("'%1' não é uma data válida.").arg(text).toStdString());
    return date;
}

}  // namespace pui

#include "platform/ui/DateFormat.h"

namespace pui {
namespace {

struct ShortDate {
    QString pattern = QStringLiteral("dd/mm/yyyy");
    QString qtFormat = QStringLiteral("dd/MM/yyyy");
};

ShortDate& setting() {
    static ShortDate s;
    return s;
}

// d, m, y in either case become Qt's d, M, y; separators are quoted, so that no other letter
// can take a meaning of Qt's own.
QString toQtFormat(const QString& pattern) {
    QString out;
    QString literal;
    const auto flushLiteral = [&] {
        if (literal.isEmpty()) return;
        out += u'\'' + QString(literal).replace(u'\'', QStringLiteral("''")) + u'\'';
        literal.clear();
    };
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'y' || lower == u'm') {
            flushLiteral();
            out += lower == u'm' ? QChar(u'M') : lower;
        } else {
            literal += c;
        }
    }
    flushLiteral();
    return out;
}

}  // namespace

void setShortDateFormat(const QString& pattern) {
    setting() = {pattern, toQtFormat(pattern)};
}

QString shortDateFormat() {
    return setting().pattern;
}

QString dateToText(const QDate& date) {
    return date.isValid() ? date.toString(setting().qtFormat) : QString();
}

QDate textToDate(const QString& text) {
    return QDate::fromString(text.trimmed(), setting().qtFormat);
}

}  // namespace pui

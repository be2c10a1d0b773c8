#include "report/DateEdit.h"

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
const QDate kDayZero(1899, 12, 30);
}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QDate DateEdit::Date() const {
    return QDate::fromString(text(), kFormat);
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(kFormat) : QString());
}

double DateEdit::DayCount() const {
    const QDate date = Date();
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0;
}

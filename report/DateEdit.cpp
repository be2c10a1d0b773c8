/*
 * Keeps the date only in the masked text, converting it through the platform date helpers both
 * ways and to a day count.
 */
#include "report/DateEdit.h"

#include "platform/ui/DateField.h"
#include "platform/ui/DateFormat.h"

namespace {
const QDate kDayZero(1899, 12, 30);
}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    pui::makeDateField(this);
}

QDate DateEdit::Date() const {
    return pui::textToDate(text());
}

void DateEdit::setDate(const QDate& date) {
    setText(pui::dateToText(date));
}

double DateEdit::DayCount() const {
    const QDate date = Date();
    // An unreadable text counts 0; 1900-01-01 counts 2.
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0;
}

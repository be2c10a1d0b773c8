#pragma once
// The module's short date format: one setting, as the application's own, that every conversion
// of a date to text and back in the module goes through. The pattern uses d, m and y for day,
// month and year ("dd/mm/yyyy"), as the module's settings and report masks write them; any other
// character is a separator. Until the module's set-up sets it, it is "dd/mm/yyyy".

#include <QDate>
#include <QString>

namespace pui {

void setShortDateFormat(const QString& pattern);
QString shortDateFormat();

// A date as text in the short date format; empty for a null date.
QString dateToText(const QDate& date);
// The date that text shows in the short date format; a null QDate when it shows none.
QDate textToDate(const QString& text);

}  // namespace pui

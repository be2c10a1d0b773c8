#pragma once
// DateEdit: a date field typed as day/month/year through an input mask. The date lives in the
// text; a field without digits reads as no date (day count 0, "not entered"). A typed text that
// is not a real date does not leave the field; F4 or Alt+Down opens a calendar.

#include <QDate>
#include <QLineEdit>

class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date shown, or a null QDate when the text is not a valid date.
    QDate Date() const;
    void setDate(const QDate& date);  // a null date empties the field
    // Days since 1899-12-30 (the count the module's dates use); 0 when no date is entered.
    double DayCount() const;
};

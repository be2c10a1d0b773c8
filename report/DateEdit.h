#pragma once
// DateEdit: a date field typed as day/month/year through an input mask. The date lives in the
// text; a text that is not a whole, valid date reads as no date (day count 0, "not entered").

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

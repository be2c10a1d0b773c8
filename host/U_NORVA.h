#pragma once
// What the module's windows need from the ERP database outside their own queries: company name
// and logo, database user, the session's company, the server clock, the IN-list table that
// carries value lists into SQL, the period check, and the host's session parameters.
// Each routine runs its statement on a temporary query on "Data_Base" and keeps no state.

#include <QDateTime>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>

class QWidget;

// A fixed-point amount with four decimals, one of the kinds of value the IN-list accepts.
struct Currency {
    qint64 tenThousandths = 0;
    double toDouble() const { return double(tenThousandths) / 10000.0; }
};
Q_DECLARE_METATYPE(Currency)

QString CompanyNameOrAll(double code);
// The logo of the session's company, or nullptr (no row, no logo, or any error).
std::unique_ptr<QImage> LoadCompanyLogo();
QString CurrentDbUser();
// A 32-bit integer; 0 when the session has no company.
QVariant CurrentCompanyCode();
QDateTime ServerDateTime();

void ClearInList(int key);
// Writes one row under key: numbers into NUMERO, date-times into DATA, texts into CARACTER.
// Any other kind of value raises "Tipo de dado inválido!" and writes nothing.
void AddInListValue(int key, const QVariant& value);
// ClearInList(key) and AddInListValue(key, v) for each value, in one transaction: the list is
// replaced whole or, on an error, left as it was.
void WriteInList(int key, const QVariantList& values);

// The first problem of a period whose dates are day counts (0 or less: not entered): its message,
// and whether it concerns the start date rather than the end date. No message: the period is valid.
struct PeriodProblem {
    QString message;
    bool atStart = false;
};
PeriodProblem CheckPeriod(double startDate, double endDate);

// Shows the first problem of CheckPeriod, focuses the edit it concerns when one is given, and
// returns false; true when the period is valid. Built with the widgets (target host_widgets).
bool ValidatePeriod(QWidget* startEdit, QWidget* endEdit, double startDate, double endDate);

// Reads and deletes the host's "*BDE*" rows of the session table; name=value lines, CRLF ended.
QString TakeSessionParams();

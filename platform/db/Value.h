#pragma once
// Value kinds of parameters and fields, and the conversion between a date-time and the day
// count that the ERP's dates use (days since 1899-12-30, the fraction being the time of day).

#include <QDateTime>
#include <QVariant>

namespace pdb {

enum class ParamType { Null, Float, Integer, DateTime, Text };
enum class FieldType { Unknown, Float, Integer, Date, DateTime, Text, Blob };

// A value bound to a named parameter. Null when never set or set to null.
struct ParamValue {
    ParamType type = ParamType::Null;
    QVariant value;  // double, qint64, QDateTime or QString according to type

    static ParamValue null() { return {}; }
    static ParamValue fromFloat(double v) { return {ParamType::Float, v}; }
    static ParamValue fromInteger(qint64 v) { return {ParamType::Integer, v}; }
    static ParamValue fromDateTime(const QDateTime& v) { return {ParamType::DateTime, v}; }
    static ParamValue fromText(const QString& v) { return {ParamType::Text, v}; }
};

// Days since 1899-12-30 for a wall-clock date-time (no time zone arithmetic).
double toDayCount(const QDateTime& dt);
QDateTime fromDayCount(double days);

}  // namespace pdb

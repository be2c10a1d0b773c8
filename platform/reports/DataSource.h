#pragma once
// What a report pipeline reads: a cursor over rows that someone else has opened. The engine only
// moves the cursor (first, next) and reads fields of the current row; it never opens or closes
// the data.

#include <QStringList>
#include <QVariant>

namespace rpt {

class DataSource {
public:
    virtual ~DataSource() = default;
    // False when the data is not open; the engine then treats it as having no rows.
    virtual bool isActive() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The named field of the current row (case-insensitive); null when there is no such field
    // or no current row.
    virtual QVariant value(const QString& field) const = 0;
    virtual QStringList fieldNames() const = 0;

    // The position of a field among fieldNames() (case-insensitive), -1 when there is none.
    // Generation finds each bound field once and then reads it by position, row after row.
    virtual int fieldIndex(const QString& field) const {
        const QStringList names = fieldNames();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    // The field at a position of fieldNames() in the current row; null as value() is.
    virtual QVariant valueAt(int index) const {
        const QStringList names = fieldNames();
        return index >= 0 && index < names.size() ? value(names[index]) : QVariant();
    }
};

}  // namespace rpt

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
};

}  // namespace rpt

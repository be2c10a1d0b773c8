/*
 * Adapts a data-layer query to the report's DataSource interface without owning it. Cursor moves
 * do nothing while the query is inactive, and such a query reads as at its end. Values are looked
 * up by field name, ignoring case, turned into an index and then read from the current row.
 */
#include "platform/reports/QuerySource.h"

#include "platform/db/Query.h"

namespace rpt {

bool QuerySource::isActive() const {
    return query_.active();
}

void QuerySource::first() {
    if (query_.active()) query_.first();
}

void QuerySource::next() {
    if (query_.active()) query_.next();
}

bool QuerySource::eof() const {
    return !query_.active() || query_.eof();
}

QVariant QuerySource::value(const QString& field) const {
    return valueAt(fieldIndex(field));
}

// A linear scan on each call: the first field whose name matches, ignoring case, wins, and -1
// means none does.
int QuerySource::fieldIndex(const QString& field) const {
    for (int i = 0; i < query_.fieldCount(); ++i)
        if (query_.field(i).name().compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant QuerySource::valueAt(int index) const {
    // At the end the query keeps its last row current, as the report expects of a pipeline.
    if (!query_.active() || query_.isEmpty() || index < 0 || index >= query_.fieldCount())
        return {};
    return query_.field(index).asVariant();
}

QStringList QuerySource::fieldNames() const {
    QStringList names;
    for (int i = 0; i < query_.fieldCount(); ++i) names << query_.field(i).name();
    return names;
}

}  // namespace rpt

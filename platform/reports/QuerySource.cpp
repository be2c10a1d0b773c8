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
    // At the end the query keeps its last row current, as the report expects of a pipeline.
    if (!query_.active() || query_.isEmpty() || !query_.hasField(field)) return {};
    return query_.fieldByName(field).asVariant();
}

QStringList QuerySource::fieldNames() const {
    QStringList names;
    for (int i = 0; i < query_.fieldCount(); ++i) names << query_.field(i).name();
    return names;
}

}  // namespace rpt

#include "platform/db/Dialect.h"

#include "platform/db/SqlTokens.h"

namespace pdb {

QStringList parameterNames(const QString& sql) {
    QStringList names;
    for (const SqlToken& t : tokenizeSql(sql)) {
        if (!t.is(SqlTokenKind::Parameter)) continue;
        const QString name = t.parameterName();
        bool seen = false;
        for (const QString& n : names) seen = seen || n.compare(name, Qt::CaseInsensitive) == 0;
        if (!seen) names << name;
    }
    return names;
}

QStringList adaptStatement(const QString& sql, Engine) {
    return {sql};
}

}  // namespace pdb

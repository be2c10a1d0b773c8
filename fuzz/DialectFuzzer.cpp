// The dialect adapter and the parameter numbering of the PostgreSQL backend. Besides not
// crashing, a rewritten statement must bind every name to the value the original binds it to:
// with each name given a value of its own, the statement the engine receives (the adapted text
// with its named parameters, or with $n numbered) reads the same once the values are put in.
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/PgConnection.h"
#include "platform/db/SqlTokens.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& sql, const QString& detail = {}) {
    std::fprintf(stderr, "%s\n--- statement:\n%s\n--- detail:\n%s\n", what, qPrintable(sql),
                 qPrintable(detail));
    std::abort();
}

QString valueOf(const QHash<QString, QString>& values, const QString& name, const QString& sql) {
    const auto it = values.find(name.toLower());
    if (it == values.end())
        fail("a rewrite named a parameter the statement does not have", sql, name);
    return it.value();
}

// The adapted statement with its named parameters replaced by their values.
QString boundByName(const QString& statement, const QHash<QString, QString>& values,
                    const QString& original) {
    QString out;
    for (const pdb::SqlToken& t : pdb::tokenizeSql(statement))
        out += t.is(pdb::SqlTokenKind::Parameter) ? valueOf(values, t.parameterName(), original)
                                                  : t.text;
    return out;
}

// The numbered statement with $n replaced by the value of the n-th name.
QString boundByNumber(const pdb::NumberedStatement& n, const QHash<QString, QString>& values,
                      const QString& original) {
    static const QRegularExpression placeholder(QStringLiteral("\\$(\\d+)"));
    QString out;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(n.sql); it.hasNext();) {
        const auto m = it.next();
        out += n.sql.mid(at, m.capturedStart() - at);
        const qsizetype k = m.captured(1).toLongLong();
        if (k < 1 || k > n.names.size()) fail("a placeholder without a name", original, n.sql);
        out += valueOf(values, n.names[k - 1], original);
        at = m.capturedEnd();
    }
    return out + n.sql.mid(at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (pdb::joinTokens(pdb::tokenizeSql(sql)) != sql)
        fail("the tokens do not cover the text", sql);

    QHash<QString, QString> values;
    for (const QString& name : pdb::parameterNames(sql))
        values.insert(name.toLower(), QStringLiteral("'v%1'").arg(values.size()));

    for (const pdb::Engine engine : {pdb::Engine::SQLite, pdb::Engine::PostgreSQL}) {
        QStringList statements;
        try {
            statements = pdb::adaptStatement(sql, engine);
        } catch (const pdb::DbError&) {
            continue;  // refused with a message: a fine outcome for nonsense
        }
        for (const QString& statement : statements) {
            const QString byName = boundByName(statement, values, sql);
            if (engine != pdb::Engine::PostgreSQL || statement.contains(u'$')) continue;
            const pdb::NumberedStatement numbered = pdb::numberParameters(statement);
            if (boundByNumber(numbered, values, sql) != byName)
                fail("numbering changed what a parameter is bound to", sql, numbered.sql);
        }
    }
    return 0;
}

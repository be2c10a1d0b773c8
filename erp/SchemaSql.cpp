/*
 * Splits the portable schema scripts into statements and rewrites each one for SQLite or
 * PostgreSQL. The portable column words become engine types. Schema qualifiers are moved on index
 * names for PostgreSQL and dropped inside view bodies for SQLite.
 */
#include "erp/SchemaSql.h"

#include <QRegularExpression>

namespace erp {

const QStringList& schemaNames() {
    static const QStringList names{"norva",     "norva_fis", "norva_mat",
                                   "norva_ven", "norva_fin", "norva_ger"};
    return names;
}

// A line with an odd number of $$ toggles inBody, so a semicolon inside a routine body never ends
// a statement. Outside a body, a line ending in " begin" opens a trigger block that only a line
// "end;" closes. Each statement loses its final semicolon, blank statements are dropped, and
// trailing text without a semicolon is kept as the last statement.
QStringList splitScript(const QString& script) {
    QStringList statements;
    QString current;
    bool inBody = false;
    bool inTrigger = false;  // a SQLite trigger's statements run from "begin" to "end;"
    for (const QString& line : script.split(u'\n')) {
        if (line.count(QStringLiteral("$$")) % 2 == 1) inBody = !inBody;
        const QString trimmed = line.trimmed();
        if (!inBody && trimmed.endsWith(QLatin1String(" begin"), Qt::CaseInsensitive))
            inTrigger = true;
        else if (inTrigger && trimmed.compare(QLatin1String("end;"), Qt::CaseInsensitive) == 0)
            inTrigger = false;
        current += line + u'\n';
        if (!inBody && !inTrigger && trimmed.endsWith(u';')) {
            QString s = current.trimmed();
            s.chop(1);
            if (!s.trimmed().isEmpty()) statements << s;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

namespace {

QString replaceWord(QString text, const char* word, const QString& by) {
    return text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(word))),
                        by);
}

// A view on SQLite may only name objects of its own file: drop its own schema's qualifier.
QString unqualifyViewBody(const QString& statement) {
    // Only a view with a schema-qualified name changes, and only the text from " as" plus newline
    // onward, so the view keeps its own qualified name and other schemas keep their qualifiers.
    static const QRegularExpression head(QStringLiteral("^create view (\\w+)\\."));
    const auto m = head.match(statement);
    if (!m.hasMatch()) return statement;
    const int body = statement.indexOf(QStringLiteral(" as\n"));
    QString rest = statement.mid(body);
    // A quoted routine name ("norva.chave_sessao") is one identifier and keeps its dots.
    rest.replace(QRegularExpression(QStringLiteral("(?<![\"\\w])%1\\.").arg(m.captured(1))),
                 QString());
    return statement.left(body) + rest;
}

}  // namespace

// On SQLite only CODE and NUMBER change, and DATE, BLOB and VARCHAR2 stay as written. On
// PostgreSQL, "create index norva_mat.x on y" becomes "create index x on norva_mat.y", because an
// index there takes its table's schema.
QString translateDdl(const QString& statement, pdb::Engine engine) {
    QString s = statement;
    if (engine == pdb::Engine::SQLite) {
        s = replaceWord(s, "CODE", QStringLiteral("INTEGER"));
        s = replaceWord(s, "NUMBER", QStringLiteral("REAL"));
        return unqualifyViewBody(s);
    }
    s = replaceWord(s, "CODE", QStringLiteral("numeric"));
    s = replaceWord(s, "NUMBER", QStringLiteral("numeric"));
    s = replaceWord(s, "DATE", QStringLiteral("timestamp(0)"));
    s = replaceWord(s, "BLOB", QStringLiteral("bytea"));
    s.replace(QStringLiteral("VARCHAR2("), QStringLiteral("varchar("));
    static const QRegularExpression index(
        QStringLiteral("^create index (\\w+)\\.(\\w+)\\s+on (\\w+)"));
    s.replace(index, QStringLiteral("create index \\2 on \\1.\\3"));
    return s;
}

}  // namespace erp

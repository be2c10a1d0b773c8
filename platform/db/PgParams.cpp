#include "platform/db/PgParams.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QUrl>

#include "platform/db/DbError.h"

namespace pdb {

namespace {

std::vector<const char*> nullTerminated(const std::vector<QByteArray>& items) {
    std::vector<const char*> out;
    out.reserve(items.size() + 1);
    for (const QByteArray& item : items) out.push_back(item.constData());
    out.push_back(nullptr);
    return out;
}

// NUL cannot travel through libpq's C strings: a value is cut there by libpq itself, so it is
// better cut here, visibly, than taken for another value.
QByteArray cString(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return bytes;
}

// A connect_timeout of 0 or below (or not a number) makes libpq wait for ever; a run that
// cannot reach its server must end with a message instead.
void checkConnectTimeout(const QByteArray& uri) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.constData(), &error);
    if (!options) {
        // libpq's reason may quote the URI; only the fact is shown.
        PQfreemem(error);
        throw DbError(ErrorKind::Connection,
                      QStringLiteral("Endereço do banco de dados PostgreSQL inválido."));
    }
    QByteArray timeout;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (qstrcmp(o->keyword, "connect_timeout") == 0 && o->val) timeout = o->val;
    PQconninfoFree(options);
    if (timeout.isNull()) return;
    bool ok = false;
    const int seconds = timeout.trimmed().toInt(&ok);
    if (!ok || seconds <= 0)
        throw DbError(ErrorKind::Connection,
                      QStringLiteral("connect_timeout deve ser um número de segundos maior que "
                                     "zero: %1")
                          .arg(QString::fromUtf8(timeout)));
}

}  // namespace

QString normalizedPostgresUri(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^postgres(?:ql)?://"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = scheme.match(target);
    if (!m.hasMatch()) return {};
    return QStringLiteral("postgresql://") + target.mid(m.capturedLength());
}

std::vector<const char*> PgParams::keywordArray() const {
    return nullTerminated(keywords);
}

std::vector<const char*> PgParams::valueArray() const {
    return nullTerminated(values);
}

PgParams pgConnectParams(const QString& uri, const Login& login) {
    PgParams p;
    const auto add = [&p](const char* keyword, const QByteArray& value) {
        p.keywords.emplace_back(keyword);
        p.values.push_back(value);
    };
    add("connect_timeout", QByteArray::number(kDefaultConnectTimeout));
    add("fallback_application_name", "dre");
    const QByteArray dbname = cString(normalizedPostgresUri(uri));
    checkConnectTimeout(dbname);
    add("dbname", dbname);
    if (!login.user.isEmpty()) add("user", cString(login.user));
    if (!login.password.isEmpty()) add("password", cString(login.password));
    return p;
}

QString withoutPassword(const QString& target) {
    if (!target.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive)) return target;
    QString shown = target;
    // postgresql://user:secret@host → postgresql://user@host (the secret may hold anything but
    // "@" unescaped, which a URI cannot carry there).
    static const QRegularExpression inAuthority(
        QStringLiteral("^(postgres(?:ql)?://[^:/@?#]*):[^@/?#]*@"),
        QRegularExpression::CaseInsensitiveOption);
    shown.replace(inAuthority, QStringLiteral("\\1@"));
    // ...?a=1&password=secret&b=2 → ...?a=1&b=2: every password parameter of the query goes.
    const qsizetype query = shown.indexOf(u'?');
    if (query < 0) return shown;
    const qsizetype fragment = shown.indexOf(u'#', query);
    const QString tail = fragment < 0 ? QString() : shown.mid(fragment);
    QStringList kept;
    for (const QString& part : shown.mid(query + 1, fragment < 0 ? -1 : fragment - query - 1)
                                   .split(u'&', Qt::SkipEmptyParts))
        if (QUrl::fromPercentEncoding(part.section(u'=', 0, 0).toUtf8())
                .compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
            kept << part;  // libpq decodes names too: pass%77ord is a password
    shown = shown.left(query) + (kept.isEmpty() ? QString() : u'?' + kept.join(u'&')) + tail;
    return shown;
}

}  // namespace pdb

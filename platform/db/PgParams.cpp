#include "platform/db/PgParams.h"

#include <QRegularExpression>
#include <QUrl>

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

}  // namespace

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
    add("dbname", cString(uri));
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

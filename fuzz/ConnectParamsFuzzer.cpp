// The connection parameters built from the settings: whatever the server name, user name and
// password hold, they reach libpq as the values of their own keywords and add no keyword, and a
// target shown to the user carries no password.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/db/PgParams.h"

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& input) {
    std::fprintf(stderr, "%s\n--- input:\n%s\n", what, input.toPercentEncoding().constData());
    std::abort();
}

QByteArray cut(const QString& s) {
    QByteArray b = s.toUtf8();
    const qsizetype nul = b.indexOf('\0');
    return nul < 0 ? b : b.left(nul);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // Settings as the file gives them: server name, user name and password on lines of their own.
    const QList<QByteArray> lines = input.split('\n');
    const QString uri = QString::fromUtf8(lines.value(0));
    const pdb::Login login{QString::fromUtf8(lines.value(1)), QString::fromUtf8(lines.value(2))};

    pdb::PgParams p;
    try {
        p = pdb::pgConnectParams(uri, login);
    } catch (const pdb::DbError&) {
        return 0;  // a URI libpq cannot read, or one that would wait for ever, is refused
    }
    std::vector<QByteArray> expected{"connect_timeout", "fallback_application_name", "dbname"};
    if (!login.user.isEmpty()) expected.emplace_back("user");
    if (!login.password.isEmpty()) expected.emplace_back("password");
    if (p.keywords != expected || p.values.size() != expected.size())
        fail("keywords changed", input);
    // The URI travels as libpq reads it: its scheme written "postgresql://", nothing else.
    if (p.values[2] != cut(pdb::normalizedPostgresUri(uri))) fail("the URI changed", input);
    size_t k = 3;
    if (!login.user.isEmpty() && p.values[k++] != cut(login.user)) fail("the user changed", input);
    if (!login.password.isEmpty() && p.values[k] != cut(login.password))
        fail("the password changed", input);
    const auto keys = p.keywordArray();
    const auto values = p.valueArray();
    if (keys.size() != expected.size() + 1 || keys.back() || values.back())
        fail("the arrays are not null-terminated", input);

    // A password written in the URI's user part never survives into what is shown.
    const QString secret = QString::fromUtf8(lines.value(3).toPercentEncoding());
    if (secret.size() >= 4) {
        const QString withSecret = QStringLiteral("postgresql://ana:%1@h/db").arg(secret);
        if (pdb::withoutPassword(withSecret).contains(u':' + secret + u'@'))
            fail("a password in the URI is shown", input);
        const QString asParameter =
            uri + (uri.contains(u'?') ? u'&' : u'?') + QStringLiteral("password=") + secret;
        if (uri.startsWith(QLatin1String("postgres")) && !uri.contains(u'#') &&
            !uri.contains(secret) &&
            pdb::withoutPassword(asParameter).contains(QStringLiteral("=") + secret))
            fail("a password parameter is shown", input);
    }
    pdb::withoutPassword(uri);
    return 0;
}

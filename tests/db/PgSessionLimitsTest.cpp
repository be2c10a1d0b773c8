// How a PostgreSQL session is asked for and how long it may wait: the login travels as values of
// their own (no setting adds a parameter), passwords come from the settings, PGPASSWORD or the
// password file and are never shown, and connecting and waiting for a lock are bounded.
// PostgreSQL only: logins, lock waits and connect timeouts are a server's business.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/db/DbError.h"
#include "platform/db/PgParams.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

TEST(PgConnectParams, DefaultsComeFirstAndTheLoginLastAsValuesOfTheirOwn) {
    const Login login{QStringLiteral("u&dbname=outro"), QStringLiteral("x&port=1 'q\" %41")};
    const PgParams p = pgConnectParams(QStringLiteral("postgresql://h:5/db"), login);
    const std::vector<QByteArray> keywords{"connect_timeout", "fallback_application_name", "dbname",
                                           "user", "password"};
    EXPECT_EQ(p.keywords, keywords);
    EXPECT_EQ(p.values[0], "10");
    EXPECT_EQ(p.values[2], "postgresql://h:5/db");
    EXPECT_EQ(p.values[3], login.user.toUtf8());
    EXPECT_EQ(p.values[4], login.password.toUtf8());
    EXPECT_EQ(p.keywordArray().back(), nullptr);

    // An empty login leaves libpq's own sources (PGPASSWORD, the password file) in charge.
    EXPECT_EQ(pgConnectParams(QStringLiteral("postgresql://h/db"), {}).keywords.size(), 3u);
}

TEST(PgConnectParams, ShownTargetsHaveNoPassword) {
    const struct {
        const char* target;
        const char* shown;
    } cases[] = {
        {"postgresql://ana:s3gr%40do@h:5432/db", "postgresql://ana@h:5432/db"},
        {"postgres://ana:@h/db", "postgres://ana@h/db"},
        {"postgresql://h/db?password=abc&sslmode=disable", "postgresql://h/db?sslmode=disable"},
        {"postgresql://h/db?sslmode=disable&password=abc", "postgresql://h/db?sslmode=disable"},
        {"postgresql://h/db?password=a&password=b", "postgresql://h/db"},
        {"postgresql://h/db?pass%77ord=abc&x=1", "postgresql://h/db?x=1"},
        {"postgresql://h:5432/db", "postgresql://h:5432/db"},
        {"sqlite:/tmp/a:b@c", "sqlite:/tmp/a:b@c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutPassword(QString::fromUtf8(c.target)), QString::fromUtf8(c.shown));
}

TEST(PgConnectParams, TheSchemeIsRecognisedInAnyCaseAndPassedOnAsLibpqReadsIt) {
    const struct {
        const char* target;
        const char* normalized;  // empty: not a PostgreSQL URI
    } cases[] = {
        {"POSTGRESQL://u:SECRET@127.0.0.1:1/x", "postgresql://u:SECRET@127.0.0.1:1/x"},
        {"Postgres://h/x", "postgresql://h/x"},
        {"postgresql://h/x", "postgresql://h/x"},
        {"postgresql:/h/x", ""},
        {"mysql://u:SECRET@h/x", ""},
        {"sqlite:/tmp/x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(normalizedPostgresUri(QString::fromUtf8(c.target)),
                  QString::fromUtf8(c.normalized));
        if (*c.normalized) {
            EXPECT_EQ(pgConnectParams(QString::fromUtf8(c.target), {}).values[2],
                      QByteArray(c.normalized));
        }
    }
    // Refused, or tried at the server the URI names (not as a database name on the default
    // server); never shown with the password.
    for (const char* target :
         {"POSTGRESQL://u:SECRET@127.0.0.1:1/x?connect_timeout=2", "MYSQL://u:SECRET@h/x"}) {
        SCOPED_TRACE(target);
        try {
            Connection::open(QString::fromUtf8(target));
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(u"SECRET")) << e.what();
            if (QByteArray(target).startsWith("POSTGRESQL")) {
                EXPECT_TRUE(e.details().contains(QLatin1String("127.0.0.1"))) << e.what();
            }
        }
    }
}

TEST(PgConnectParams, AConnectTimeoutThatWouldWaitForEverIsRefused) {
    for (const char* timeout : {"0", "-5", "abc", ""}) {
        SCOPED_TRACE(timeout);
        try {
            pgConnectParams(
                QStringLiteral("postgresql://h/db?connect_timeout=") + QLatin1String(timeout), {});
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QString::fromUtf8("connect_timeout deve ser um número de segundos maior que zero")))
                << e.what();
        }
    }
    EXPECT_EQ(pgConnectParams(QStringLiteral("postgresql://h/db?connect_timeout=3"), {}).values[2],
              "postgresql://h/db?connect_timeout=3");
}

class PgLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::requireEngine(Engine::PostgreSQL);
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<TestDatabase>(Engine::PostgreSQL);
        // Members of dre_senha must give a password (the test cluster's rule).
        user = QStringLiteral("dre_senha_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        admin().executeNative(
            QStringLiteral("DO $$ BEGIN CREATE ROLE dre_senha NOLOGIN; "
                           "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$"),
            {});
        // The password is made of what a pasted connection string would misread.
        admin().executeNative(
            QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE dre_senha PASSWORD '%2'")
                .arg(user, QString(password).replace(u'\'', QStringLiteral("''"))),
            {});
    }
    void TearDown() override {
        if (db) admin().executeNative(QStringLiteral("DROP ROLE IF EXISTS ") + user, {});
    }
    Connection& admin() { return db->connection(); }
    // The test database's URI without its user: the login comes from elsewhere.
    QString uriWithoutUser() const {
        QString uri = db->target();
        return uri.replace(QStringLiteral("://postgres@"), QStringLiteral("://"));
    }
    QString sessionUser(Connection& c) {
        return c.executeNative(QStringLiteral("select current_user"), {}).rows[0][0].toString();
    }

    const QString password = QStringLiteral("x&port=1 dbname='outro' \"%41\\:z");
    QString user;
    std::unique_ptr<TestDatabase> db;
};

TEST_F(PgLoginTest, PasswordFromTheSettingsPgpasswordOrThePasswordFile) {
    auto fromSettings = Connection::open(uriWithoutUser(), {user, password});
    EXPECT_EQ(sessionUser(*fromSettings), user);
    EXPECT_FALSE(fromSettings->describe().contains(password));

    qputenv("PGPASSWORD", password.toUtf8());
    auto fromEnvironment = Connection::open(uriWithoutUser(), {user, {}});
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(sessionUser(*fromEnvironment), user);

    QTemporaryDir dir;
    const QString passFile = dir.filePath(QStringLiteral("pgpass"));
    {
        QFile f(passFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString escaped = password;
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
        f.write(QStringLiteral("*:*:*:%1:%2\n").arg(user, escaped).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    qputenv("PGPASSFILE", QFile::encodeName(passFile));
    auto fromFile = Connection::open(uriWithoutUser(), {user, {}});
    qunsetenv("PGPASSFILE");
    EXPECT_EQ(sessionUser(*fromFile), user);
}

TEST_F(PgLoginTest, AWrongLoginIsRefusedWithoutShowingThePasswordOrReachingAnotherDatabase) {
    const struct {
        Login login;
        const char* expected;  // in the refusal
    } cases[] = {
        {{user, password + u'!'}, "password authentication failed"},
        {{QStringLiteral("nobody&dbname=postgres"), {}}, "nobody&dbname=postgres"},
        {{QStringLiteral("nobody' dbname='postgres"), password}, "nobody' dbname='postgres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login.user.toStdString());
        try {
            Connection::open(uriWithoutUser(), c.login);
            ADD_FAILURE() << "connected";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Connection);
            EXPECT_TRUE(e.details().contains(QString::fromUtf8(c.expected))) << e.what();
            EXPECT_TRUE(e.message().startsWith(
                QString::fromUtf8("Não foi possível conectar ao banco de dados.")))
                << e.what();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(password)) << e.what();
        }
    }
}

TEST(PgWaits, AConnectionToAServerThatNeverAnswersEndsAtTheTimeout) {
    // A socket that listens and never answers: the kernel accepts, nobody speaks.
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    const QString uri = QStringLiteral("postgresql://nobody@127.0.0.1:%1/none?connect_timeout=2")
                            .arg(ntohs(address.sin_port));
    QElapsedTimer timer;
    timer.start();
    try {
        Connection::open(uri);
        ADD_FAILURE() << "connected";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("O servidor do banco de dados não respondeu "
                                                 "dentro do tempo de conexão (connect_timeout)."))
            << e.what();
        EXPECT_TRUE(e.details().contains(QLatin1String("timeout expired"))) << e.what();
    }
    EXPECT_LT(timer.elapsed(), 8000);  // a bound, not a measurement: without one it never ends
    ::close(server);
}

TEST(PgWaits, ALockHeldByAnotherSessionEndsInAPlainMessage) {
    testsupport::requireEngine(Engine::PostgreSQL);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure()) return;
    TestDatabase db(Engine::PostgreSQL);
    Connection& holder = db.connection();
    holder.executeNative(QStringLiteral("create table public.itens (n int)"), {});
    EXPECT_EQ(holder.executeNative(QStringLiteral("show lock_timeout"), {}).rows[0][0].toString(),
              QStringLiteral("30s"));

    holder.executeNative(QStringLiteral("begin; lock table public.itens in access exclusive mode"),
                         {});
    // The URI's own bound wins over the default, so this test waits a second, not thirty.
    QString uri = db.target();
    uri += (uri.contains(u'?') ? u'&' : u'?') + QStringLiteral("options=-c%20lock_timeout%3D1s");
    auto waiter = Connection::open(uri);
    try {
        waiter->execute(QStringLiteral("select count(*) from public.itens"));
        ADD_FAILURE() << "the lock was not waited for";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QString::fromUtf8("Os dados estão em uso por outra sessão do banco de dados")))
            << e.message().toStdString();
        EXPECT_TRUE(e.details().contains(QLatin1String("lock"))) << e.what();
    }
    holder.executeNative(QStringLiteral("rollback"), {});
    EXPECT_EQ(
        waiter->execute(QStringLiteral("select count(*) from public.itens")).rows[0][0].toInt(), 0);
}

}  // namespace

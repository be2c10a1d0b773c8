// The IN-list and session-parameter tables hold each session's own rows: several users run
// reports at once on a PostgreSQL server, and a scheduled run and a user on one SQLite folder.
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "erp/SqliteRoutines.h"
#include "tests/support/ErpTest.h"

namespace {

// Started as a process of its own by the namespace test below, before any test runs: opens the
// database named by DRE_TEST_SESSION_CLEANER and writes to a working list, which makes its
// session remove the rows of every session it takes for ended.
const bool kCleanerProcess = [] {
    const QByteArray target = qgetenv("DRE_TEST_SESSION_CLEANER");
    if (target.isEmpty()) return false;
    int code = 0;
    try {
        erp::registerSqliteRoutines();
        auto c = pdb::Connection::open(QString::fromUtf8(target));
        c->execute(
            QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 9 , 1 )"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    std::exit(code);
}();

using pdb::ParamValue;

class SessionTablesTest : public testsupport::ErpTest {
protected:
    // The part of a session key that names the process behind the session.
    qint64 processOf(pdb::Connection& session) {
        if (engine() == pdb::Engine::SQLite) return qint64(getpid());
        return count(session, "select pg_backend_pid()");
    }
    static qint64 count(pdb::Connection& c, const QString& sql) {
        return c.execute(sql).rows.at(0).at(0).toLongLong();
    }
};

TEST_P(SessionTablesTest, TwoSessionsSeeOnlyTheirOwnRows) {
    auto other = db->openAnother();
    run("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 10 )");
    run("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 11 )");
    other->execute("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 20 )");
    run("insert into norva.norva_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', "
        "1)");

    EXPECT_EQ(count(c(), "select count(*) from norva.clausula_in where chave = 1"), 2);
    EXPECT_EQ(count(*other, "select count(*) from norva.clausula_in where chave = 1"), 1);
    EXPECT_EQ(count(*other, "select count(*) from norva.norva_session"), 0);

    // Clearing a key clears it for the session that asks only.
    other->execute("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave",
                   {{"chave", ParamValue::fromInteger(1)}});
    other->execute("delete norva.norva_session where name like '*BDE*%'");
    EXPECT_EQ(count(*other, "select count(*) from norva.clausula_in"), 0);
    EXPECT_EQ(count(c(), "select count(*) from norva.clausula_in where chave = 1"), 2);
    EXPECT_EQ(count(c(), "select count(*) from norva.norva_session"), 1);
}

TEST_P(SessionTablesTest, RowsOfAnEndedSessionDoNotReachOneThatReusesItsProcessId) {
    auto reused = db->openAnother();
    const qint64 pid = processOf(*reused);
    // Rows an ended session with the same process id left behind, and rows of a process that
    // no longer exists.
    run("insert into norva.clausula_in_sessao (sessao, chave, numero) values (:old, 1, 99), "
        "('2147483000:gone', 1, 98)",
        {{"old", ParamValue::fromText(QStringLiteral("%1:ended").arg(pid))}});
    run("insert into norva.norva_session_sessao (sessao, name, c_value, n_value) values "
        "(:old, '*BDE*LANGUAGE', '2', 1)",
        {{"old", ParamValue::fromText(QStringLiteral("%1:ended").arg(pid))}});
    run("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 10 )");

    EXPECT_EQ(count(*reused, "select count(*) from norva.clausula_in"), 0);
    EXPECT_EQ(count(*reused, "select count(*) from norva.norva_session"), 0);

    // The new session's first write removes what ended sessions left, and nothing else.
    reused->execute("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 30 )");
    EXPECT_EQ(count(c(), "select count(*) from norva.clausula_in_sessao where numero in (98, 99)"),
              0);
    EXPECT_EQ(count(c(), "select count(*) from norva.norva_session_sessao"), 0);
    EXPECT_EQ(count(c(), "select count(*) from norva.clausula_in"), 1);
    EXPECT_EQ(count(*reused, "select count(*) from norva.clausula_in"), 1);
}

DRE_INSTANTIATE_ENGINES(SessionTablesTest);

// SQLite only: there a session is a connection in some process on the machine; on PostgreSQL it
// is a server backend, whatever namespace the client runs in.
TEST(SqliteSessionsAcrossNamespaces, ALiveSessionKeepsItsListsAndAnEndedOneLosesThem) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "a PID namespace needs root and unshare";
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(pdb::Engine::SQLite, testsupport::erpSchema());
    const auto listed = [&](const char* sql) {
        return db.connection().execute(QString::fromLatin1(sql)).rows.at(0).at(0).toInt();
    };
    db.connection().execute(
        QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 10 )"));
    {
        auto ended = db.openAnother();
        ended->execute(
            QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 2 , 20 )"));
    }
    // A process in a PID namespace of its own sees none of this one's process ids.
    QProcess cleaner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRE_TEST_SESSION_CLEANER"), db.target());
    cleaner.setProcessEnvironment(env);
    cleaner.start(QStringLiteral("unshare"),
                  {QStringLiteral("--pid"), QStringLiteral("--fork"),
                   QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()});
    ASSERT_TRUE(cleaner.waitForFinished(60000));
    ASSERT_EQ(cleaner.exitCode(), 0) << cleaner.readAllStandardError().toStdString();

    EXPECT_EQ(listed("select count(*) from norva.clausula_in where chave = 1"), 1);
    EXPECT_EQ(listed("select count(*) from norva.clausula_in_sessao where chave = 2"), 0);
}

}  // namespace

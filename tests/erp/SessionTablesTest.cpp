// The IN-list and session-parameter tables hold each session's own rows: several users run
// reports at once on a PostgreSQL server, and a scheduled run and a user on one SQLite folder.
#include <unistd.h>

#include "tests/erp/ErpDatabase.h"

namespace {

using pdb::ParamValue;

class SessionTablesTest : public ErpTest {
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
    auto other = db_->openAnother();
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
    auto reused = db_->openAnother();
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

}  // namespace

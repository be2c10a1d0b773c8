// Many sessions on one SQLite folder at once (scheduled runs beside users): a write never waits
// for another session's read, writers wait for each other long enough, and a wait that runs out
// is told in Portuguese. SQLite only: on PostgreSQL the server orders the sessions.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

// Each case gets a fresh SQLite database in which sessions write rows tagged with their session
// number into norva.lista.
class SqliteConcurrency : public ::testing::Test {
protected:
    void SetUp() override {
        db.connection().executeNative(
            QStringLiteral("create table norva.lista (sessao integer, n integer)"), {});
    }
    // Replaces one session's rows in a single transaction: it deletes them, inserts n = 0..rows-1
    // and commits. With rows = 20, the session then reads count 20 and sum(n) 190, which writes by
    // other sessions cannot change.
    static void write(Connection& c, int session, int rows) {
        Transaction tx(c);
        c.execute(QStringLiteral("delete from norva.lista where sessao = :s"),
                  {{"s", ParamValue::fromInteger(session)}});
        for (int i = 0; i < rows; ++i)
            c.execute(QStringLiteral("insert into norva.lista (sessao, n) values (:s, :n)"),
                      {{"s", ParamValue::fromInteger(session)}, {"n", ParamValue::fromInteger(i)}});
        tx.commit();
    }
    TestDatabase db{Engine::SQLite};
};

TEST_F(SqliteConcurrency, AWriteDoesNotWaitForAnotherSessionsRead) {
    auto reader = db.openAnother();
    auto writer = db.openAnother();
    // WAL journaling is what lets a reader and a writer proceed at once on the same SQLite file.
    EXPECT_EQ(reader->executeNative(QStringLiteral("PRAGMA norva.journal_mode"), {})
                  .rows[0][0]
                  .toString(),
              QStringLiteral("wal"));
    // The reader's transaction keeps what it read; the writer commits beside it.
    reader->executeNative(QStringLiteral("BEGIN"), {});
    // The first read fixes the reader's snapshot at 0 rows. The 3 rows committed next therefore
    // stay invisible until COMMIT ends that transaction.
    EXPECT_EQ(
        reader->execute(QStringLiteral("select count(*) from norva.lista")).rows[0][0].toInt(), 0);
    write(*writer, 1, 3);
    EXPECT_EQ(
        reader->execute(QStringLiteral("select count(*) from norva.lista")).rows[0][0].toInt(), 0);
    reader->executeNative(QStringLiteral("COMMIT"), {});
    EXPECT_EQ(
        reader->execute(QStringLiteral("select count(*) from norva.lista")).rows[0][0].toInt(), 3);
}

TEST_F(SqliteConcurrency, FortySessionsWritingAndReadingAtOnceAllFinish) {
    constexpr int kSessions = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int s = 1; s <= kSessions; ++s)
        threads.emplace_back([&, s] {
            try {
                auto c = db.openAnother();
                for (int round = 0; round < 3; ++round) {
                    write(*c, s, 20);
                    const ResultSet r = c->execute(
                        QStringLiteral(
                            "select count(*), sum(n) from norva.lista where sessao = :s"),
                        {{"s", ParamValue::fromInteger(s)}});
                    // Mismatches and exceptions both raise the atomic counter, which is checked
                    // only after every thread has been joined.
                    if (r.rows[0][0].toInt() != 20 || r.rows[0][1].toInt() != 190) ++failures;
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures, 0);
}

TEST_F(SqliteConcurrency, AWaitThatRunsOutIsToldInPortuguese) {
    auto holder = db.openAnother();
    auto waiter = db.openAnother();
    // The holder's open transaction with an insert keeps the write lock, so the waiter's write
    // must wait. busy_timeout is in milliseconds, so the waiter gives up after 50.
    Transaction held(*holder);
    holder->execute(QStringLiteral("insert into norva.lista (sessao, n) values (1, 1)"));
    waiter->executeNative(QStringLiteral("PRAGMA busy_timeout = 50"), {});  // not minutes here
    try {
        write(*waiter, 2, 1);
        ADD_FAILURE() << "the write did not wait";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("O banco de dados está ocupado por outras sessões e não foi "
                                    "liberado a tempo. Tente novamente em alguns instantes."));
        // The fixed message is meant for users, while details keep the engine's own text
        // containing "locked".
        EXPECT_TRUE(e.details().contains(QLatin1String("locked"))) << e.what();
    }
}

}  // namespace

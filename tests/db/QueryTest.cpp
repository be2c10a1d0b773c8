// Queries and named databases as the module uses them, on both engines.

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

// Each engine gets a fresh TestDatabase whose connection is adopted by a Database registered as
// "Data_Base", plus table norva.t with two rows. Cases reach that connection either by naming the
// database in another letter case or through a Query built without a name.
class QueryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // After a skip or a failure in the base setup, the pointers stay empty, and TearDown's
        // resets then do nothing.
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<TestDatabase>(engine());
        // Names are unique without regard to case, so TearDown must destroy this object before the
        // next case registers the same name again.
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adopt(&db->connection());
        // On SQLite, the norva qualifier must name a schema the connection already has, so only
        // the PostgreSQL text creates it first. The column types differ per engine, while the
        // cases read both alike.
        const char* schema = engine() == Engine::SQLite
                                 ? "create table norva.t (codigo integer, nome varchar2(40), "
                                   "valor real, data date)"
                                 : "create schema norva; create table norva.t (codigo "
                                   "integer, nome varchar(40), valor numeric, data "
                                   "timestamp(0))";
        db->connection().executeNative(QString::fromLatin1(schema), {});
        // Row 1 holds a non-ASCII name and 10.5, row 2 holds 'B' and 20, and both leave data null.
        db->connection().executeNative(
            QStringLiteral("insert into norva.t values (1, 'Ação', 10.5, null)"), {});
        db->connection().executeNative(
            QStringLiteral("insert into norva.t values (2, 'B', 20, null)"), {});
    }
    void TearDown() override {
        // The Database holds the pointer it adopted from db's connection, so it is released first.
        database.reset();
        db.reset();
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Database> database;
};

// Trace with cod = 1: codigo = 1 picks row 1, and codigo + 1 = 1 would need codigo 0, so exactly
// one row comes back. :Cod and :COD are one parameter, listed once under its first spelling, and a
// float value still compares with the integer column.
TEST_P(QueryTest, ParameterSharedByNameAndMatchedWithoutCase) {
    Query q(QStringLiteral("data_base"));
    // The two appended lines must reach the engine separated, or the table name would run into
    // "where".
    q.sql() << "select codigo from norva.t"
            << "where codigo = :Cod or codigo + 1 = :COD";
    q.paramByName(QStringLiteral("cod")).setFloat(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("Cod")});
}

TEST_P(QueryTest, LinesEditedByIndexTakeEffectAtNextOpen) {
    Query q;
    q.sql() << "select codigo, nome from norva.t"
            << "order by codigo";
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Ação"));
    // The lines become select, "where codigo > :c", "order by codigo desc". :c exists only after
    // the insert, yet paramByName finds it before the next open, which runs the edited text and so
    // starts at row 2.
    q.sql()[1] = QStringLiteral("order by codigo desc");
    q.sql().insert(1, QStringLiteral("where codigo > :c"));
    q.paramByName(QStringLiteral("c")).setInteger(0);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("codigo")).asInteger(), 2);
}

// Trace over rows 1 and 2: open sits on 1, next reaches 2, and a second next steps past the end
// into eof. Two priors then come back to 1, so eof counts as one position beyond the last row.
TEST_P(QueryTest, NavigatesBothWaysAndReadsTypes) {
    Query q;
    q.setSql(QStringLiteral("select codigo, nome, valor, data from norva.t order by codigo"));
    q.open();
    EXPECT_FALSE(q.eof());
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("valor")).asFloat(), 10.5);
    // A null value still reports its column's declared type: date on SQLite and timestamp(0) on
    // PostgreSQL both read as DateTime.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("data")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("data")).type(), FieldType::DateTime);
    EXPECT_EQ(q.field(1).type(), FieldType::Text);
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    q.next();
    EXPECT_TRUE(q.eof());
    q.prior();
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

// Each mistake is raised as DbMisuse: an unknown parameter, an unknown field on an open query, and
// a query naming a database that was never registered.
TEST_P(QueryTest, MisuseIsNotAnEngineError) {
    Query q;
    q.setSql(QStringLiteral("select codigo from norva.t where codigo = :c"));
    EXPECT_THROW(q.paramByName(QStringLiteral("x")), DbMisuse);
    q.paramByName(QStringLiteral("c")).setInteger(1);
    q.open();
    EXPECT_THROW(q.fieldByName(QStringLiteral("nada")), DbMisuse);
    Query other(QStringLiteral("Outro_Banco"));
    other.setSql(QStringLiteral("select 1 from dual"));
    EXPECT_THROW(other.open(), DbMisuse);
}

// The statement carries a bound text value. The error must name the missing table and keep the
// statement with its placeholder, as :senha or PostgreSQL's positional $1. Neither what() nor the
// statement may show the value.
TEST_P(QueryTest, EngineErrorKeepsMessageAndStatementButNeverTheValues) {
    Query q;
    q.setSql(QStringLiteral("select codigo from norva.tabela_que_nao_existe where x = :senha"));
    q.paramByName(QStringLiteral("senha")).setText(QStringLiteral("segredo-123"));
    try {
        q.open();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Statement);
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela_que_nao_existe"))) << e.what();
        EXPECT_TRUE(e.statement().contains(QStringLiteral(":senha")) ||
                    e.statement().contains(QStringLiteral("$1")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("segredo")));
        EXPECT_FALSE(e.statement().contains(QStringLiteral("segredo")));
    }
}

// With no rows, eof is true at once, and reading a field gives null and an empty string instead of
// an error.
TEST_P(QueryTest, AnEmptyResultReadsAsNulls) {
    Query q;
    q.setSql(QStringLiteral("select nome from norva.t where codigo = 99"));
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("nome")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QString());
}

TEST_P(QueryTest, ExecSqlReportsRowsAffected) {
    Query q;
    q.setSql(QStringLiteral("update norva.t set valor = valor * 2 where codigo >= :c"));
    q.paramByName(QStringLiteral("c")).setInteger(1);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 2);
}

// Closing deactivates queries running through this Database and drops the adopted pointer without
// closing the host's connection. Adopting that connection again lets the same Query reopen and see
// both rows.
TEST_P(QueryTest, ClosingTheDatabaseClosesItsQueriesAndForgetsTheAdoptedHandle) {
    Query q;
    q.setSql(QStringLiteral("select codigo from norva.t"));
    q.open();
    database->close();
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(database->connected());
    // The host's connection is still open and usable.
    EXPECT_TRUE(Connection::isLive(&db->connection()));
    database->adopt(&db->connection());
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

// The insert of 9 runs before the failing delete. Afterwards no row 9 exists and the connection is
// outside any transaction, so the block left nothing behind.
TEST_P(QueryTest, ACallBlockSucceedsOrFailsAsAWhole) {
    Query q;
    q.setSql(
        QStringLiteral("BEGIN INSERT INTO NORVA.T (CODIGO) VALUES (9); "
                       "DELETE NORVA.TABELA_QUE_NAO_EXISTE WHERE X = 1; END;"));
    EXPECT_THROW(q.execSQL(), DbError);
    Query count;
    count.setSql(QStringLiteral("select count(*) n from norva.t where codigo = 9"));
    count.open();
    EXPECT_EQ(count.field(0).asInteger(), 0);
    EXPECT_FALSE(db->connection().inTransaction());
}

DRE_INSTANTIATE_ENGINES(QueryTest);

// Engine-independent rules of the named database.
TEST(DatabaseTest, NamesAreCaseInsensitiveAndUnique) {
    // This case has no fixture, so Data_Base is free. find matches it in upper case, and a second
    // Database whose name differs only in case is refused.
    Database d(QStringLiteral("Data_Base"));
    EXPECT_EQ(Database::find(QStringLiteral("DATA_BASE")), &d);
    EXPECT_THROW(Database(QStringLiteral("data_base")), DbMisuse);
}

TEST(DatabaseTest, RefusesAHandleThatIsNotALiveConnection) {
    Database d(QStringLiteral("Data_Base"));
    int notAConnection = 0;
    // The pointer is to an int, not a Connection, so adopt throws DbError and the Database stays
    // disconnected.
    EXPECT_THROW(d.adopt(reinterpret_cast<Connection*>(&notAConnection)), DbError);
    EXPECT_FALSE(d.connected());
}

TEST(DatabaseTest, ParameterListMatchedWithoutCaseAndFrozenWhileConnected) {
    TestDatabase db(Engine::SQLite);
    Database d(QStringLiteral("Data_Base"));
    // Entries are key=value text. Keys match without regard to case, spaces included, and an
    // absent key gives a null string.
    d.setParams({QStringLiteral("LANGUAGE=3"), QStringLiteral("Default Company=7")});
    EXPECT_EQ(d.param(QStringLiteral("language")), QStringLiteral("3"));
    EXPECT_EQ(d.param(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("7"));
    EXPECT_TRUE(d.param(QStringLiteral("missing")).isNull());
    d.adopt(&db.connection());
    // While a connection is adopted, the list is frozen; after close it can be replaced, here by
    // an empty one.
    EXPECT_THROW(d.setParams({}), DbMisuse);
    d.close();
    d.setParams({});
    EXPECT_TRUE(d.params().isEmpty());
}

// Without adopt, setTarget makes the first open connect on its own and run afterConnect. Trace:
// call 1 throws, so the open fails and nothing stays connected. The next open connects again, call
// 2 passes, and the state is Own.
TEST(DatabaseTest, OwnConnectionRunsAfterConnectAndAFailureLeavesItClosed) {
    TestDatabase db(Engine::SQLite);
    Database d(QStringLiteral("Data_Base"));
    d.setTarget(db.target());
    int calls = 0;
    d.afterConnect = [&](Database&) {
        if (++calls == 1) throw DbError(ErrorKind::Statement, QStringLiteral("role refused"));
    };
    Query q;
    q.setSql(QStringLiteral("select 1 x from dual"));
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(d.connected());
    q.open();
    EXPECT_EQ(d.state(), Database::State::Own);
    EXPECT_EQ(calls, 2);
}

}  // namespace

// The PostgreSQL backend on a real server: parameters by name, typed binding, result types,
// errors, and the module's Oracle statements running through the adapter and the compatibility
// schema. PostgreSQL only: these are the backend's own conversions and the server's messages;
// what both engines share is tested on both in the other files of this folder.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/DbError.h"
#include "platform/db/OracleCompat.h"
#include "platform/db/PgConnection.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

class PgConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::requireEngine(Engine::PostgreSQL);
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<TestDatabase>(Engine::PostgreSQL);
        installOracleCompat(conn());
    }
    Connection& conn() { return db->connection(); }
    QVariant scalar(const QString& sql, const ParamMap& params = {}) {
        return conn().execute(sql, params).rows.at(0).at(0);
    }
    std::unique_ptr<TestDatabase> db;
};

const QDateTime kMarch1(QDate(2024, 3, 1), QTime(10, 30, 0));

TEST(PgParameters, AreNumberedByNameOnceEachOutsideStringsAndComments) {
    const NumberedStatement n = numberParameters(QStringLiteral(
        "select :a, :B, ':a', \":b\", x::int -- :c\n, :A, /* :d */ :b from t where y = :1"));
    EXPECT_EQ(n.sql,
              QStringLiteral("select $1, $2, ':a', \":b\", x::int -- :c\n, $1, /* :d */ $2 from t "
                             "where y = $3"));
    EXPECT_EQ(n.names, (QStringList{"a", "b", "1"}));
}

TEST_F(PgConnectionTest, BindsOneValuePerNameWithItsType) {
    const ResultSet r =
        conn().execute("select :n + :N sum, :i i, :f f, :d d, :t t, :z z, ':n' literal from dual",
                       {{"n", ParamValue::fromInteger(2)},
                        {"i", ParamValue::fromInteger(7)},
                        {"f", ParamValue::fromFloat(0.1)},
                        {"d", ParamValue::fromDateTime(kMarch1)},
                        {"t", ParamValue::fromText(QStringLiteral("ação"))},
                        {"z", ParamValue::null()}});
    ASSERT_EQ(r.rows.size(), 1u);
    const auto& row = r.rows[0];
    EXPECT_EQ(row[0].toLongLong(), 4);
    EXPECT_EQ(r.columns[1].type, FieldType::Integer);
    EXPECT_EQ(row[1].toLongLong(), 7);
    EXPECT_EQ(r.columns[2].type, FieldType::Float);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 0.1);
    EXPECT_EQ(r.columns[3].type, FieldType::DateTime);
    EXPECT_EQ(row[3].toDateTime(), kMarch1);
    EXPECT_EQ(r.columns[4].type, FieldType::Text);
    EXPECT_EQ(row[4].toString(), QStringLiteral("ação"));
    EXPECT_TRUE(row[5].isNull());
    EXPECT_EQ(row[6].toString(), QStringLiteral(":n"));
}

TEST_F(PgConnectionTest, TextParametersTakeTheTypeOfTheirContext) {
    conn().execute("create table lista (chave int8, numero numeric, data timestamp(0))");
    // As on Oracle, a number or a date written as text goes into its column.
    conn().execute("insert into lista (chave, numero) values (:c, :v)",
                   {{"c", ParamValue::fromInteger(1)}, {"v", ParamValue::fromText("17")}});
    conn().execute(
        "insert into lista (chave, data) values (:c, :v)",
        {{"c", ParamValue::fromInteger(2)}, {"v", ParamValue::fromText("2024-03-01 10:30:00")}});
    const ResultSet r = conn().execute("select numero, data from lista order by chave");
    EXPECT_EQ(r.rows[0][0].toDouble(), 17);
    EXPECT_EQ(r.rows[1][1].toDateTime(), kMarch1);
}

TEST_F(PgConnectionTest, ReadsEachColumnTypeAndRowsAffected) {
    conn().execute(
        "create table tipos (i int4, b int8, n numeric(12,2), f float8, d date, ts timestamp, "
        "tz timestamptz, t varchar(10), bl bytea, ok boolean)");
    const ResultSet ins = conn().execute(
        "insert into tipos values (1, 9000000000, 12.34, 0.5, '2024-02-29', "
        "'2024-03-01 10:30:00.123456', '2024-03-01 10:30:00+00', 'x', '\\x00ff41', true), "
        "(null, null, null, null, null, null, null, null, null, null)");
    EXPECT_EQ(ins.rowsAffected, 2);

    const ResultSet r = conn().execute("select * from tipos order by i");
    const FieldType expected[] = {FieldType::Integer,  FieldType::Integer, FieldType::Float,
                                  FieldType::Float,    FieldType::Date,    FieldType::DateTime,
                                  FieldType::DateTime, FieldType::Text,    FieldType::Blob,
                                  FieldType::Integer};
    for (size_t c = 0; c < r.columns.size(); ++c) {
        EXPECT_EQ(r.columns[c].type, expected[c]) << r.columns[c].name.toStdString();
        EXPECT_TRUE(r.rows[1][c].isNull()) << r.columns[c].name.toStdString();
    }
    const auto& row = r.rows[0];
    EXPECT_EQ(row[1].toLongLong(), 9000000000LL);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 12.34);
    EXPECT_EQ(row[4].toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(row[5].toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 30, 0, 123)));
    EXPECT_EQ(row[6].toDateTime().toUTC(), QDateTime(QDate(2024, 3, 1), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(row[8].toByteArray(), QByteArray("\x00\xff"
                                               "A",
                                               3));
    EXPECT_EQ(row[9].toLongLong(), 1);

    EXPECT_EQ(conn().execute("update tipos set t = 'y' where i is null").rowsAffected, 1);
}

TEST_F(PgConnectionTest, RunsTheModulesOracleExpressions) {
    const ParamMap p = {{"data_inicial", ParamValue::fromDateTime(kMarch1)},
                        {"data_final", ParamValue::fromDateTime(kMarch1)},
                        {"codigo_familia", ParamValue::null()},
                        {"tipo", ParamValue::fromText("M")}};
    const ResultSet r = conn().execute(
        "select to_date(:data_inicial)-1 d0, trunc(to_date(:data_final))+0.99999 fim, "
        "decode(nvl(:codigo_familia,0),0,42,:codigo_familia) familia, "
        "decode(:tipo,'P',1,'M',2,0) tipo, '('||to_char(1,'00')||') '||'Loja' nome, "
        "trunc(0.019, 2) + trunc(0.019, 2) cortado, round(2.5) r1, round(-2.5) r2, "
        "round(cast(2.5 as float8)) r3, to_number('17') n, 1 + to_date('31/01/2024') um, "
        "trunc(cast(0.019 as float8), 2) cortado8 "
        "from dual",
        p);
    const auto& row = r.rows.at(0);
    EXPECT_EQ(row[0].toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
    EXPECT_EQ(row[1].toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)));
    EXPECT_EQ(row[2].toDouble(), 42);
    EXPECT_EQ(row[3].toDouble(), 2);
    EXPECT_EQ(row[4].toString(), QStringLiteral("( 01) Loja"));
    EXPECT_DOUBLE_EQ(row[5].toDouble(), 0.02);
    EXPECT_EQ(row[6].toDouble(), 3);
    EXPECT_EQ(row[7].toDouble(), -3);
    EXPECT_EQ(row[8].toDouble(), 3);
    EXPECT_EQ(row[9].toDouble(), 17);
    EXPECT_EQ(row[10].toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(row[11].toDouble(), 0.01);

    // The same family filter with a typed number: integer literals meet numeric parameters.
    for (const ParamValue& v : {ParamValue::fromFloat(7), ParamValue::fromInteger(7)}) {
        EXPECT_EQ(scalar("select decode(nvl(:f,0),0,42,:f) v from dual", {{"f", v}}).toDouble(), 7);
    }

    const QDateTime now = scalar("SELECT SYSDATE \"Data\" FROM DUAL").toDateTime();
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 24 * 3600);
    EXPECT_EQ(scalar("select user \"USER\" from dual").toString(),
              scalar("select session_user from dual").toString());
}

TEST_F(PgConnectionTest, InstallingTheCompatibilityAgainKeepsItWorking) {
    installOracleCompat(conn());
    auto other = db->openAnother();
    installOracleCompat(*other);
    EXPECT_EQ(scalar("select 1 + to_date('2024-01-31') - 0.5 d from dual").toDateTime(),
              QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
}

TEST_F(PgConnectionTest, RunsRoutineCallsBlocksDeletesAndLookups) {
    conn().execute(
        "create schema norva; "
        "create table norva.clausula_in (chave int8, numero numeric); "
        "create function norva.pkg_norva__set_empresa(numeric) returns void language sql as "
        "$$select set_config('norva.empresa', $1::text, false)$$; "
        "create function norva.pkg_norva__get_empresa() returns numeric language sql as "
        "$$select nullif(current_setting('norva.empresa', true), '')::numeric$$; "
        "do $$ begin if not exists (select from pg_roles where rolname = 'norva_user') then "
        "create role norva_user; end if; end $$");
    conn().execute("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;",
                   {{"empresa", ParamValue::fromFloat(3)}});
    EXPECT_EQ(scalar("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual").toDouble(), 3);

    conn().execute("insert into norva.clausula_in values (1, 10), (1, 11), (2, 20)");
    EXPECT_EQ(conn()
                  .execute("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave",
                           {{"chave", ParamValue::fromInteger(1)}})
                  .rowsAffected,
              2);

    const ResultSet lookup = conn().execute(
        "SELECT * FROM (\nselect numero \"Código\" from norva.clausula_in\n)\n"
        "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Código\"");
    ASSERT_EQ(lookup.rows.size(), 1u);
    EXPECT_EQ(lookup.columns[0].name, QStringLiteral("Código"));

    // The role is set; its password never reaches the server; USER stays the login.
    conn().execute("SET ROLE NORVA_USER IDENTIFIED BY segredo");
    EXPECT_EQ(scalar("select current_user from dual").toString(), QStringLiteral("norva_user"));
    EXPECT_EQ(scalar("select user \"USER\" from dual").toString(),
              scalar("select session_user from dual").toString());
}

TEST_F(PgConnectionTest, ErrorsCarryTheServerMessageAndStateButNoBoundValue) {
    const struct {
        const char* sql;
        const char* sqlState;
        const char* inMessage;
    } cases[] = {
        {"select * from tabela_que_nao_existe where x = :v", "42P01", "tabela_que_nao_existe"},
        {"select to_number(:v) from dual", "22P02", "numeric"},
        {"select 1 / (0 * length(:v)) from dual", "22012", "division by zero"},
        {"select decode(:v) from dual", "42883", "decode"},
    };
    const QString secret = QStringLiteral("s3gredo");
    for (const auto& c : cases) {
        try {
            conn().execute(c.sql, {{"v", ParamValue::fromText(secret)}});
            ADD_FAILURE() << "no error: " << c.sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Statement) << c.sql;
            EXPECT_EQ(e.sqlState(), QLatin1String(c.sqlState)) << c.sql;
            EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage)))
                << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(secret)) << e.message().toStdString();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret));
            EXPECT_FALSE(e.statement().contains(secret));
            EXPECT_TRUE(e.statement().contains(u":v")) << e.statement().toStdString();
        }
    }
    // A role the server refuses: the password was never sent, so it is nowhere in the error.
    try {
        conn().execute("SET ROLE papel_que_nao_existe IDENTIFIED BY " + secret);
        ADD_FAILURE() << "no error on a missing role";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().contains(secret) || e.statement().contains(secret) ||
                     QString::fromUtf8(e.what()).contains(secret));
    }
    // The session goes on after a refused statement.
    EXPECT_EQ(scalar("select 1 v from dual").toLongLong(), 1);
}

TEST_F(PgConnectionTest, ALostSessionIsAConnectionError) {
    auto other = db->openAnother();
    const qint64 pid = scalar("select pg_backend_pid() from dual").toLongLong();
    other->execute("select pg_terminate_backend(:p::int4) from dual",
                   {{"p", ParamValue::fromInteger(pid)}});
    try {
        conn().execute("select 1 from dual");
        ADD_FAILURE() << "no error on a terminated session";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection);
        // One sentence for the user; the client library's lines stay technical details.
        EXPECT_EQ(e.message(), QString::fromUtf8("A conexão com o banco de dados foi perdida."));
        EXPECT_FALSE(e.details().isEmpty());
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(e.details()));
    }
}

TEST_F(PgConnectionTest, AStatementTimeoutIsToldInPortuguese) {
    conn().executeNative(QStringLiteral("set statement_timeout = '50ms'"), {});
    try {
        conn().execute("select pg_sleep(2) from dual");
        ADD_FAILURE() << "no timeout";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("O comando excedeu o tempo máximo que o banco de dados "
                                    "permite."));
        EXPECT_TRUE(e.details().contains(QLatin1String("statement timeout"))) << e.what();
    }
    conn().executeNative(QStringLiteral("set statement_timeout = 0"), {});
}

TEST(PgOpen, RefusalIsAConnectionErrorAndDescribeHidesThePassword) {
    testsupport::requireEngine(Engine::PostgreSQL);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure()) return;
    EXPECT_THROW(
        {
            try {
                Connection::open("postgresql://nobody:pw@127.0.0.1:1/none?connect_timeout=2");
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Connection);
                EXPECT_FALSE(e.message().contains(u"pw"));
                throw;
            }
        },
        DbError);

    TestDatabase db(Engine::PostgreSQL);
    QString uri = db.target();
    uri.replace(QStringLiteral("://postgres@"), QStringLiteral("://postgres:hunter2@"));
    auto c = Connection::open(uri);
    EXPECT_TRUE(c->describe().startsWith(u"postgresql://postgres@")) << c->describe().toStdString();
    EXPECT_FALSE(c->describe().contains(u"hunter2"));
}

}  // namespace

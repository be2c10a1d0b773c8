// The Oracle-style expressions the module's statements use give the same values on both engines.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

class OracleFunctionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<TestDatabase>(engine());
        if (engine() == Engine::PostgreSQL) installCompat();
    }
    void installCompat();
    QVariant scalar(const QString& expr, const ParamMap& params = {}) {
        const ResultSet r = db->connection().execute("select " + expr + " v from dual", params);
        return r.rows.at(0).at(0);
    }
    std::unique_ptr<TestDatabase> db;
};

}  // namespace

#include "platform/db/OracleCompat.h"

namespace {

void OracleFunctionsTest::installCompat() {
    installOracleCompat(db->connection());
}

TEST_P(OracleFunctionsTest, NumericExpressions) {
    struct Case {
        const char* expr;
        double expected;
    };
    const Case cases[] = {
        {"nvl(null, 5)", 5},
        {"nvl(3, 5)", 3},
        {"decode(2, 1, 10, 2, 20, 30)", 20},
        {"decode(9, 1, 10, 2, 20, 30)", 30},
        {"decode(null, null, 1, 0)", 1},  // two nulls match
        {"trunc(2.789, 2)", 2.78},
        {"trunc(0.019, 2) + trunc(0.019, 2)", 0.02},
        {"trunc(-2.5)", -2},
        {"round(2.5)", 3},
        {"round(-2.5)", -3},
        {"round(0.125, 2)", 0.13},
        {"to_number('17')", 17},
        {"to_number(' 2.5 ')", 2.5},
        {"to_number('-0042.50')", -42.5},
        {"to_number('.5')", 0.5},
        {"600 * 100 / 1000", 60},
    };
    for (const Case& c : cases) {
        const QVariant v = scalar(QString::fromLatin1(c.expr));
        EXPECT_NEAR(v.toDouble(), c.expected, 1e-9) << c.expr;
    }
}

TEST_P(OracleFunctionsTest, ParametersInNvlAndDecode) {
    ParamMap p;
    p["codigo"] = ParamValue::fromFloat(0);
    EXPECT_DOUBLE_EQ(scalar("decode(nvl(:codigo,0),0,7,:codigo)", p).toDouble(), 7);
    p["codigo"] = ParamValue::fromFloat(4);
    EXPECT_DOUBLE_EQ(scalar("decode(nvl(:codigo,0),0,7,:codigo)", p).toDouble(), 4);
    p["codigo"] = ParamValue::null();
    EXPECT_DOUBLE_EQ(scalar("decode(nvl(:codigo,0),0,7,:codigo)", p).toDouble(), 7);
}

TEST_P(OracleFunctionsTest, TextExpressions) {
    EXPECT_EQ(scalar("'(' || to_char(1, '00') || ') ' || 'ACME'").toString(),
              QStringLiteral("( 01) ACME"));
    EXPECT_EQ(scalar("to_char(12, '00')").toString(), QStringLiteral(" 12"));
    EXPECT_EQ(scalar("substr('abcdef', 1, 3)").toString(), QStringLiteral("abc"));
    // LIKE tells upper from lower case.
    EXPECT_EQ(scalar("case when 'Abc' like 'a%' then 1 else 0 end").toInt(), 0);
    EXPECT_EQ(scalar("case when 'Abc' like 'A%' then 1 else 0 end").toInt(), 1);
}

TEST_P(OracleFunctionsTest, DateArithmeticInDays) {
    ParamMap p;
    p["d"] = ParamValue::fromDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    const auto asDate = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : fromDayCount(v.toDouble());
    };
    EXPECT_EQ(asDate(scalar("to_date(:d) - 1", p)), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(asDate(scalar("trunc(to_date(:d)) + 0.99999", p)).time().toString("HH:mm:ss"),
              QStringLiteral("23:59:59"));
    EXPECT_EQ(asDate(scalar("to_date('31/01/2024', 'dd/mm/yyyy')")),
              QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
}

TEST_P(OracleFunctionsTest, DualGivesServerClockAndUser) {
    const ResultSet r =
        db->connection().execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    ASSERT_EQ(r.columns.at(0).name, QStringLiteral("Data"));
    const QVariant v = r.rows.at(0).at(0);
    const QDateTime server =
        v.typeId() == QMetaType::QDateTime ? v.toDateTime() : fromDayCount(v.toDouble());
    EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 120);
    const ResultSet u = db->connection().execute(QStringLiteral("select user \"USER\" from dual"));
    EXPECT_EQ(u.columns.at(0).name, QStringLiteral("USER"));
    EXPECT_FALSE(u.rows.at(0).at(0).toString().isEmpty());
}

TEST_P(OracleFunctionsTest, ToNumberOnTextThatIsNotANumberFails) {
    for (const char* text : {"abc", "-", ".", "1.2.3", "12a", "--1"})
        EXPECT_THROW(scalar(QStringLiteral("to_number('%1')").arg(QLatin1String(text))), DbError)
            << text;
}

DRE_INSTANTIATE_ENGINES(OracleFunctionsTest);

}  // namespace

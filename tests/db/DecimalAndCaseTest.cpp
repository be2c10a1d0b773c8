// Money sums and letter case come out the same on both engines: sums of decimal values are the
// decimal sums (SQLite holds binary floats), and upper/lower convert accented letters as the
// ERP's server does (SQLite's own, and PostgreSQL's under a C character type, do not).

#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/DecimalFigures.h"
#include "platform/db/OracleCompat.h"
#include "tests/support/TestDatabase.h"

using namespace pdb;
using testsupport::TestDatabase;

namespace {

TEST(DecimalFigures, TextIsTheDecimalFigureWithoutBinaryNoise) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {26371.939999999995, "26371.94"},
        {8596.710000000001, "8596.71"},
        {10.63 + 4.56, "15.19"},
        {0.1 + 0.2, "0.3"},
        {-(0.7 + 0.1 + 0.1 + 0.1), "-1"},
        {12.0, "12"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012.345, "123456789012.345"},
        {2.5e-7, "2.5e-07"},
        {NAN, "null"},
        {INFINITY, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalText(c.value), QLatin1String(c.text)) << c.text;
    EXPECT_EQ(decimalValue(10.63 + 4.56), 15.19);
}

class DecimalAndCaseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<TestDatabase>(engine());
        installOracleCompat(db->connection());
    }
    Connection& c() { return db->connection(); }
    // A table of the test's own: on PostgreSQL in public, which the sessions search after the
    // compatibility schema.
    QString table(const char* name) const {
        return (engine() == Engine::PostgreSQL ? QStringLiteral("public.") : QString()) +
               QLatin1String(name);
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_P(DecimalAndCaseTest, SumsOfMoneyAreTheDecimalSums) {
    const struct {
        std::vector<double> values;
        const char* sum;
    } cases[] = {
        {{10.63, 4.56}, "15.19"},
        {{-10.63, -4.56}, "-15.19"},
        {{0.7, 0.1, 0.1, 0.1}, "1"},
        {{1000000.01, -1000000}, "0.01"},
        {{8000.1, 500.3, 96.31}, "8596.71"},
        {std::vector<double>(1000, 0.01), "10"},
        {std::vector<double>(3000, 8.79), "26370"},
    };
    c().executeNative(QStringLiteral("create table %1 (grupo integer, n integer, v numeric(15,2))")
                          .arg(table("somas")),
                      {});
    for (size_t g = 0; g < std::size(cases); ++g)
        for (size_t i = 0; i < cases[g].values.size(); ++i)
            c().execute(QStringLiteral("insert into somas (grupo, n, v) values (:g, :n, :v)"),
                        {{"g", ParamValue::fromInteger(qint64(g))},
                         {"n", ParamValue::fromInteger(qint64(i))},
                         {"v", ParamValue::fromFloat(cases[g].values[i])}});
    // Grouped, and as the running sum the statement reads last.
    const ResultSet sums = c().execute(QStringLiteral(
        "select s.grupo, s.total, (select max(r.acumulado) from (select w.n, sum(w.v) over "
        "(order by w.n) acumulado from somas w where w.grupo = s.grupo) r where r.n = "
        "(select max(m.n) from somas m where m.grupo = s.grupo)) acumulado "
        "from (select grupo, sum(v) total from somas group by grupo) s order by s.grupo"));
    ASSERT_EQ(sums.rows.size(), std::size(cases));
    for (size_t g = 0; g < std::size(cases); ++g) {
        SCOPED_TRACE(cases[g].sum);
        EXPECT_EQ(decimalText(sums.rows[g][1].toDouble()), QLatin1String(cases[g].sum));
        EXPECT_EQ(decimalText(sums.rows[g][2].toDouble()), QLatin1String(cases[g].sum));
    }
    // A sum of whole numbers stays whole; a sum of nothing is null.
    EXPECT_EQ(c().execute(QStringLiteral("select sum(n) from somas where grupo = 0")).rows[0][0],
              QVariant(qint64(1)));
    EXPECT_TRUE(c().execute(QStringLiteral("select sum(v) from somas where grupo < 0"))
                    .rows[0][0]
                    .isNull());
    // Equal decimal values match in decode as they do in a comparison at the columns' scale.
    const ResultSet matches = c().execute(
        QStringLiteral("select decode(10.63 + 4.56, 15.19, 1, 0), case when round(10.63 + 4.56, "
                       "2) = 15.19 then 1 else 0 end from dual"));
    EXPECT_EQ(matches.rows[0][0].toInt(), 1);
    EXPECT_EQ(matches.rows[0][1].toInt(), 1);
}

// The report sums a group's stock records in whatever order the engine joins them: weights and
// values with up to 15 significant digits, not only money, must sum the same in any order.
TEST_P(DecimalAndCaseTest, SumsDoNotDependOnTheOrderOfTheRows) {
    const double values[] = {7 * 0.1,  1.360776,   1234567.891234, 0.000001,
                             -1.0 / 3, 98765.4321, 3 * 0.453592,   -0.0000007};
    c().executeNative(QStringLiteral("create table %1 (n integer, v numeric)").arg(table("ordem")),
                      {});
    for (size_t i = 0; i < std::size(values); ++i)
        c().execute(
            QStringLiteral("insert into ordem (n, v) values (:n, :v)"),
            {{"n", ParamValue::fromInteger(qint64(i))}, {"v", ParamValue::fromFloat(values[i])}});
    // The running sum in each order, read at the row that ends it.
    const ResultSet sums = c().execute(QStringLiteral(
        "select max(case when r.n = (select max(n) from ordem) then r.crescente end), "
        "max(case when r.n = 0 then r.decrescente end) "
        "from (select n, sum(v) over (order by n) crescente, "
        "sum(v) over (order by n desc) decrescente from ordem) r"));
    EXPECT_EQ(decimalText(sums.rows[0][0].toDouble()), decimalText(sums.rows[0][1].toDouble()));
    EXPECT_EQ(sums.rows[0][0].toDouble(), sums.rows[0][1].toDouble());
}

TEST_P(DecimalAndCaseTest, UpperAndLowerConvertAccentedLetters) {
    const struct {
        const char* word;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Paraná", "PARANÁ", "paraná"},
        {"ação", "AÇÃO", "ação"},
        {"ÁGUAS", "ÁGUAS", "águas"},
        {"Pão de Açúcar", "PÃO DE AÇÚCAR", "pão de açúcar"},
        {"órgão, côco, ênfase, à", "ÓRGÃO, CÔCO, ÊNFASE, À", "órgão, côco, ênfase, à"},
        {"Comercial 123", "COMERCIAL 123", "comercial 123"},
    };
    for (const auto& k : cases) {
        const ResultSet r = c().execute(QStringLiteral("select upper(:w) u, lower(:w) l from dual"),
                                        {{"w", ParamValue::fromText(QString::fromUtf8(k.word))}});
        EXPECT_EQ(r.rows[0][0].toString(), QString::fromUtf8(k.upper)) << k.word;
        EXPECT_EQ(r.rows[0][1].toString(), QString::fromUtf8(k.lower)) << k.word;
    }
    // A search in capitals finds a name that starts with an accented capital.
    c().executeNative(QStringLiteral("create table %1 (nome varchar(60))").arg(table("nomes")), {});
    c().execute(QStringLiteral("insert into nomes (nome) values ('Águas Claras')"));
    EXPECT_EQ(c().execute(QStringLiteral("select count(*) from nomes where upper(nome) like "
                                         "upper(:p)"),
                          {{"p", ParamValue::fromText(QString::fromUtf8("águ%"))}})
                  .rows[0][0]
                  .toInt(),
              1);
    EXPECT_TRUE(c().execute(QStringLiteral("select upper(null) from dual")).rows[0][0].isNull());
}

DRE_INSTANTIATE_ENGINES(DecimalAndCaseTest);

}  // namespace

// The same books give the same statement on both engines: every figure of `dre figures --json` on
// the demo books, over a matrix of periods and options, is the same number on SQLite and on
// PostgreSQL. It needs both engines at once, so it runs where PostgreSQL can be tested.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "erp/SqliteRoutines.h"
#include "platform/db/DecimalFigures.h"
#include "tests/app/DreRun.h"
#include "tests/support/ErpTest.h"

namespace {

// Every difference between two documents, as "path: a / b". Numbers are the same when both
// engines print the same decimal figure, or when they differ by no more than 0.00001: money is
// the same to the cent and far below it; a figure the statement carries with six decimals (a
// stock value as quantity times average cost) may differ in its sixth decimal, where a product of
// binary floats and one of decimals round apart.
void compare(const QJsonValue& a, const QJsonValue& b, const QString& path, QStringList* out) {
    if (a.type() != b.type()) {
        *out << path + QStringLiteral(": types differ");
        return;
    }
    if (a.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.keys() != y.keys()) *out << path + QStringLiteral(": members differ");
        for (const QString& key : x.keys())
            if (y.contains(key)) compare(x[key], y[key], path + u'.' + key, out);
    } else if (a.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            *out << path + QStringLiteral(": %1 / %2 rows").arg(x.size()).arg(y.size());
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            compare(x[i], y[i], path + QStringLiteral("[%1]").arg(i), out);
    } else if (a.isDouble()) {
        const QString x = pdb::decimalText(a.toDouble()), y = pdb::decimalText(b.toDouble());
        if (x != y && std::fabs(a.toDouble() - b.toDouble()) > 1e-5)
            *out << path + QStringLiteral(": ") + x + QStringLiteral(" / ") + y;
    } else if (a != b) {
        *out << path + QStringLiteral(": ") + a.toVariant().toString() + QStringLiteral(" / ") +
                    b.toVariant().toString();
    }
}

QJsonObject figures(const QString& target, const QStringList& options) {
    const DreRun r = dre(QStringList{QStringLiteral("figures"), QStringLiteral("--db"), target} +
                         options + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

TEST(EnginesAgree, EveryFigureOfTheDemoBooksIsTheSameOnBothEngines) {
    testsupport::requireEngine(pdb::Engine::PostgreSQL);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure()) return;
    // The books of `dre demo-db --scale 1` (seed 1) on each engine.
    erp::registerSqliteRoutines();
    const testsupport::TestDatabase sqlite(pdb::Engine::SQLite, testsupport::demoBooks(1, 1));
    const testsupport::TestDatabase pg(pdb::Engine::PostgreSQL, testsupport::demoBooks(1, 1));
    const QStringList targets{sqlite.target(), pg.target()};
    const QList<QStringList> matrix = {
        // The year, the month and the day of a full abatement paid by two discounts.
        {"--empresa", "1", "--inicio", "01/01/2022", "--fim", "31/12/2022"},
        {"--empresa", "1", "--inicio", "01/04/2022", "--fim", "30/04/2022"},
        {"--empresa", "1", "--inicio", "06/04/2022", "--fim", "06/04/2022"},
        // The whole history; a base date inside the period; other bases and kinds.
        {"--empresa", "1", "--inicio", "01/01/2022", "--fim", "31/12/2026"},
        {"--empresa", "1", "--inicio", "01/07/2023", "--fim", "31/12/2023", "--data-base",
         "30/09/2023"},
        {"--empresa", "1", "--inicio", "01/01/2024", "--fim", "30/06/2024", "--relativo", "E",
         "--tipo", "P"},
        {"--empresa", "1", "--inicio", "01/01/2025", "--fim", "31/12/2025", "--relativo", "C",
         "--tipo", "M", "--familia", "1"},
        {"--empresa", "2", "--inicio", "01/01/2023", "--fim", "31/12/2023"},
    };
    for (const QStringList& options : matrix) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        QStringList differences;
        compare(figures(targets[0], options), figures(targets[1], options), QStringLiteral("$"),
                &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 20).join(u'\n').toStdString();
    }
}

}  // namespace

/*
 * Supplies the ERP database templates and the ErpTest fixture. Each template pairs a name with a
 * builder that fills an empty target, and erpDatabase copies one onto the chosen engine through
 * TestDatabase. SetUp runs the engine check first and makes the copy only when the case is still
 * going, while TearDown drops the copy. The helpers value, scalar and insert all go through run on
 * the fixture's connection.
 */
#include "tests/support/ErpTest.h"

#include <QStringList>

#include "erp/DemoData.h"
#include "erp/Schema.h"
#include "erp/SqliteRoutines.h"

namespace testsupport {

namespace {

// Picks the parameter kind from the variant's type. Int and LongLong become integers, Double a
// float and QDateTime a date-time, while every other type is bound as its text. A null variant
// becomes a null whatever its type.
pdb::ParamValue paramOf(const QVariant& v) {
    if (v.isNull()) return pdb::ParamValue::null();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return pdb::ParamValue::fromInteger(v.toLongLong());
        case QMetaType::Double:
            return pdb::ParamValue::fromFloat(v.toDouble());
        case QMetaType::QDateTime:
            return pdb::ParamValue::fromDateTime(v.toDateTime());
        default:
            return pdb::ParamValue::fromText(v.toString());
    }
}

// Keeps templates of different scale or seed apart, and the result is still only digits and '_'.
// For example, scale 2 and seed 7 give "_2_7", so demoBooks(2, 7) is named demo_books_2_7.
QString scaleAndSeed(int scale, quint64 seed) {
    return QStringLiteral("_%1_%2").arg(scale).arg(seed);
}

}  // namespace

DatabaseTemplate erpSchema() {
    return {QStringLiteral("erp_schema"), [](const QString& target) {
                // The routines are registered before the target is opened and the schema
                // installed.
                erp::registerSqliteRoutines();
                erp::installSchema(*pdb::Connection::create(target));
            }};
}

DatabaseTemplate demoBooks(int scale, quint64 seed) {
    return {QStringLiteral("demo_books") + scaleAndSeed(scale, seed),
            [scale, seed](const QString& target) {
                erp::createDemoDatabase(target, scale, seed, true);
            }};
}

DatabaseTemplate generatedDemoData(int scale, quint64 seed) {
    return {QStringLiteral("generated_demo") + scaleAndSeed(scale, seed),
            [scale, seed](const QString& target) {
                erp::registerSqliteRoutines();
                const auto c = pdb::Connection::create(target);
                erp::installSchema(*c);
                erp::generateDemoData(*c, scale, seed);
            }};
}

std::unique_ptr<TestDatabase> erpDatabase(pdb::Engine engine, const DatabaseTemplate& from) {
    // When the template already exists, no builder runs in this process, so the routines are
    // registered here as well before the copy is opened.
    erp::registerSqliteRoutines();
    return std::make_unique<TestDatabase>(engine, from);
}

void ErpTest::SetUp() {
    EngineTest::SetUp();
    // EngineTest::SetUp skips or fails through gtest macros that return only from that function.
    // The fixture therefore checks the outcome itself, so that a skipped PostgreSQL case makes no
    // copy.
    if (IsSkipped() || HasFatalFailure()) return;
    db = erpDatabase(engine(), contents());
}

void ErpTest::TearDown() {
    // Closes the copy's connection and removes its folder or database.
    db.reset();
}

void ErpTest::startFrom(const DatabaseTemplate& t) {
    // The new copy is made before the assignment destroys the old one, so both exist for a moment.
    db = erpDatabase(engine(), t);
}

QVariant ErpTest::value(const QString& sql, const pdb::ParamMap& params) {
    const pdb::ResultSet r = run(sql, params);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
}

double ErpTest::scalar(const QString& sql) {
    const pdb::ResultSet r = run(sql);
    return r.rows.empty() ? -1 : r.rows.front().front().toDouble();
}

void ErpTest::insert(const char* table, Columns columns) {
    QStringList names, params;
    pdb::ParamMap values;
    // Each column is bound to a parameter of its own name. For example, {{"id", 1}, {"name", "x"}}
    // gives "insert into T (id,name) values (:id,:name)" with id bound as an integer and name as
    // text. Table and column names go into the SQL as they are.
    for (const auto& [name, v] : columns) {
        names << QString::fromLatin1(name);
        params << QLatin1Char(':') + QString::fromLatin1(name);
        values[QString::fromLatin1(name)] = paramOf(v);
    }
    run(QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(QString::fromLatin1(table), names.join(u','), params.join(u',')),
        values);
}

}  // namespace testsupport

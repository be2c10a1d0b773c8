// dre demo-db: the demo books hold together as an accountant checks them (scripts/check-demo),
// a build that fails or is killed leaves the previous database as it was and nothing new, the
// scale is bounded, and no password is printed.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "erp/DemoData.h"
#include "erp/SqliteRoutines.h"
#include "tests/app/DreRun.h"
#include "tests/support/ErpTest.h"

namespace {

class DemoDbCommand : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        erp::registerSqliteRoutines();
    }
};

// What a reader of the database sees of it: the size of its history and its closing stock.
QString fingerprint(const QString& target) {
    const auto r = pdb::Connection::open(target)->execute(
        "select count(*), sum(saldo_quantidade), (select count(*) from norva_mat.material) "
        "from norva_mat.movimento_estoque");
    QStringList cells;
    for (const QVariant& v : r.rows.at(0)) cells << v.toString();
    return cells.join(u' ');
}

// A place for a demo database: a folder of its own in a temporary folder (so that nothing else
// appears beside it), or a fresh PostgreSQL database.
class Place {
public:
    explicit Place(pdb::Engine engine) {
        if (engine == pdb::Engine::SQLite)
            target_ = QStringLiteral("sqlite:") + dir_.filePath(QStringLiteral("demo"));
        else
            pg_ = std::make_unique<testsupport::TestDatabase>(engine);
    }
    QString target() const { return pg_ ? pg_->target() : target_; }

    // What is in and beside the SQLite folder, or which ERP schemas the database has.
    std::string surroundings() const {
        if (!pg_) {
            const auto list = [](const QString& path) {
                return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            };
            return (list(dir_.path()) + list(target_.mid(7))).join(u' ').toStdString();
        }
        QStringList schemas;
        const auto r = pdb::Connection::open(target())->executeNative(
            QStringLiteral("select nspname from pg_catalog.pg_namespace where nspname like "
                           "'norva%' order by 1"),
            {});
        for (const auto& row : r.rows) schemas << row.at(0).toString();
        return schemas.join(u' ').toStdString();
    }

private:
    QTemporaryDir dir_;
    QString target_;
    std::unique_ptr<testsupport::TestDatabase> pg_;
};

// Every month and year of the five years, under the four date choices of the expenses.
TEST_P(DemoDbCommand, TheBooksRollForwardAddUpMonthByMonthAndArePlausible) {
    testsupport::TestDatabase db(engine(), testsupport::demoBooks(1, 1));
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(DRE_SOURCE_DIR "/scripts/check-demo"), QStringLiteral("--dre"),
                 QStringLiteral(DRE_BINARY), db.target()});
    ASSERT_TRUE(check.waitForFinished(1800000));
    const QString out = QString::fromUtf8(check.readAll());
    EXPECT_EQ(check.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("780 períodos conferidos, 0 falha(s)")))
        << out.toStdString();
}

TEST_P(DemoDbCommand, AKilledBuildLeavesTheOldDatabaseAndNothingNew) {
    const Place db(engine());
    erp::createDemoDatabase(db.target(), 1, 1, false);
    const QString before = fingerprint(db.target());
    const std::string around = db.surroundings();
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        QProcess build;
        build.start(QStringLiteral(DRE_BINARY),
                    {QStringLiteral("demo-db"), QStringLiteral("--force"),
                     QStringLiteral("--scale"), QStringLiteral("200"), db.target()});
        ASSERT_TRUE(build.waitForStarted());
        ASSERT_FALSE(build.waitForFinished(3000)) << "the build ended before it could be killed";
        ::kill(pid_t(build.processId()), signal);
        ASSERT_TRUE(build.waitForFinished(30000));
        // Ended by the signal, or by the batch commands' own handler, which cancels the
        // server's statement first and then exits with 128 plus the signal.
        EXPECT_TRUE(build.exitStatus() == QProcess::CrashExit || build.exitCode() == 128 + signal)
            << build.exitCode();
        EXPECT_EQ(fingerprint(db.target()).toStdString(), before.toStdString());
        if (signal == SIGTERM || engine() == pdb::Engine::PostgreSQL) {
            EXPECT_EQ(db.surroundings(), around);
        }
    }
    // A folder left by the killed build is removed by the next one.
    erp::createDemoDatabase(db.target(), 1, 2, true);
    EXPECT_NE(fingerprint(db.target()), before);
    EXPECT_EQ(db.surroundings(), around);
}

TEST_P(DemoDbCommand, RefusesAScaleBeyondTheBoundAndWritesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const QString target = engine() == pdb::Engine::SQLite ? QStringLiteral("sqlite:") + folder
                                                           : QStringLiteral("postgresql://x@y/z");
    for (const char* scale : {"0", "-3", "1001", "2147483647", "99999999999", "dez"}) {
        SCOPED_TRACE(scale);
        const DreRun r = dre(
            {QStringLiteral("demo-db"), QStringLiteral("--scale"), QLatin1String(scale), target});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("--scale deve ser um número inteiro de 1 a 1000")))
            << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    EXPECT_THROW(erp::createDemoDatabase(target, erp::kMaxDemoScale + 1, 1, true),
                 std::invalid_argument);
}

TEST_P(DemoDbCommand, ThePasswordOfTheTargetIsNotPrinted) {
    if (engine() == pdb::Engine::SQLite) GTEST_SKIP() << "a SQLite folder has no password";
    testsupport::TestDatabase db(engine());
    QUrl uri(db.target());
    uri.setPassword(QStringLiteral("Segredo42"));  // the test cluster trusts and ignores it
    const DreRun r = dre({QStringLiteral("demo-db"), uri.toString()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QString::fromUtf8("Banco de demonstração criado em ")));
    EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("Segredo42"))) << r.out.toStdString();
}

DRE_INSTANTIATE_ENGINES(DemoDbCommand);

// SQLite only: a folder is what can be in the way.
TEST(DemoDbFolder, ATargetThatCannotBeAFolderFailsAndLeavesNothing) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("conteúdo");
    file.close();
    QDir(dir.path()).mkdir(QStringLiteral("outros"));
    QFile other(dir.filePath(QStringLiteral("outros/notas.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const char* place : {"arquivo", "arquivo/demo", "outros"}) {
        SCOPED_TRACE(place);
        const DreRun r = dre({QStringLiteral("demo-db"), QStringLiteral("--force"),
                              QStringLiteral("sqlite:") + dir.filePath(QLatin1String(place))});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("outros"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("notas.txt")});
    }
}

}  // namespace

// `dre sql` runs the module's own statements unchanged on both engines.

#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <tuple>

#include "tests/app/DreRun.h"
#include "tests/support/ErpTest.h"
#include "tests/support/XlsxReader.h"

namespace {

class DreSqlTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ErpTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        db->connection().execute(
            "insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, 'Alfa')");
    }
    DreRun sql(const QString& statement, const QStringList& params = {}) {
        QStringList args{"sql", "--db", db->target()};
        for (const QString& p : params) args << "--param" << p;
        return dre(args << statement);
    }
};

TEST_P(DreSqlTest, ModuleStatementsRunUnchanged) {
    struct Case {
        const char* statement;
        QStringList params;
        const char* header;
    };
    const Case cases[] = {
        {"SELECT SYSDATE \"Data\" FROM DUAL", {}, "Data"},
        {"select user \"USER\" from dual", {}, "USER"},
        {"BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;", {"empresa=1"}, nullptr},
        {"select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual", {}, "EMPRESA"},
        {"DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {"Chave=1"}, nullptr},
        {"select count(*) n from norva_mat.material m where m.codigo_familia = "
         "decode(nvl(:codigo_familia,0),0,m.codigo_familia,:codigo_familia)",
         {"codigo_familia=0"},
         "n"},
        {"select NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(:conta) f from dual", {"conta=1"}, "f"},
        {"select (select quantidade from "
         "NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(1, 1, 1, to_date(:d))) q from dual",
         {"d=31/01/2024"},
         "q"},
    };
    for (const Case& c : cases) {
        const DreRun r = sql(QString::fromUtf8(c.statement), c.params);
        EXPECT_EQ(r.exitCode, 0) << c.statement << "\n" << r.err.toStdString();
        if (c.header) {
            EXPECT_TRUE(r.out.startsWith(QString::fromLatin1(c.header), Qt::CaseInsensitive))
                << c.statement << "\n"
                << r.out.toStdString();
        }
    }
    const DreRun date = sql("SELECT SYSDATE \"Data\" FROM DUAL");
    EXPECT_TRUE(date.out.contains(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")))
        << date.out.toStdString();
}

TEST_P(DreSqlTest, ParametersAreTypedAndErrorsExitWithTheEnginesMessage) {
    const DreRun typed =
        sql("select :a + 1 a, :1 c from dual where :b - 0.4 > to_date('31/01/2024')",
            {"a=2", "b=31/01/2024 10:30", "1=x"});
    EXPECT_EQ(typed.exitCode, 0) << typed.err.toStdString();
    EXPECT_TRUE(typed.out.contains("3\tx")) << typed.out.toStdString();

    const DreRun bad = sql("select * from norva.nao_existe");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("nao_existe")) << bad.err.toStdString();

    const DreRun unknown = sql("select 1 from dual", {"x=1"});
    EXPECT_EQ(unknown.exitCode, 2);

    // An impossible date or time is refused, never bound as another moment.
    for (const char* value : {"01/01/2025 25:00", "01/01/2025 10:61", "01/01/2025 24:00",
                              "01/01/2025 10:00:60", "30/02/2025"}) {
        SCOPED_TRACE(value);
        const DreRun impossible = sql("select :d from dual", {QStringLiteral("d=") + value});
        EXPECT_EQ(impossible.exitCode, 2);
        EXPECT_TRUE(impossible.out.isEmpty()) << impossible.out.toStdString();
        EXPECT_TRUE(impossible.err.contains(QString::fromUtf8("data inválida")))
            << impossible.err.toStdString();
    }
}

TEST_P(DreSqlTest, XlsxWritesTheRowsAsAWorkbookOrNothing) {
    db->connection().execute(
        "insert into norva_fis.empresa (codigo_empresa, razao_social) values (2, 'Beta')");
    QTemporaryDir dir;
    const QString file = dir.filePath("empresas.xlsx");
    const QString statement =
        "select codigo_empresa, razao_social, codigo_empresa * :f metade from norva_fis.empresa "
        "order by codigo_empresa";
    const DreRun run =
        dre({"sql", "--db", db->target(), "--param", "f=0.5", "--xlsx", file, statement});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Planilha gravada em " + file + " (2 linha(s))\n");
    const auto book = testsupport::readXlsx(file);
    ASSERT_EQ(book.sheetNames(), QStringList{"Relatório"});
    const auto& s = book.sheets[0];
    EXPECT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.cell(0, 1)->value.toString().toLower(), "razao_social");
    EXPECT_EQ(s.cell(2, 0)->type, "number");
    EXPECT_EQ(s.cell(2, 0)->value.toDouble(), 2);
    EXPECT_EQ(s.cell(2, 1)->value.toString(), "Beta");
    EXPECT_EQ(s.cell(2, 2)->value.toDouble(), 1);

    const DreRun missing = dre({"sql", "--db", db->target(), "--xlsx", dir.filePath("falta/x.xlsx"),
                                "select 1 um from dual"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Não foi possível gravar o arquivo"))
        << missing.err.toStdString();
    const DreRun noRows = dre({"sql", "--db", db->target(), "--xlsx", dir.filePath("y.xlsx"),
                               "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 1"});
    EXPECT_NE(noRows.exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"empresas.xlsx"});
}

DRE_INSTANTIATE_ENGINES(DreSqlTest);

// Only dre demo-db creates a database: a missing folder or schema file is one line naming it.
TEST(DreOpening, AMissingSqliteFolderOrSchemaFileIsNamedAndNothingIsCreated) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nao-existe"));
    const QString partial = dir.filePath(QStringLiteral("parcial"));
    QDir().mkpath(partial);
    for (const char* schema : {"norva", "norva_fis", "norva_mat", "norva_ven", "norva_fin"})
        QFile(QDir(partial).filePath(QLatin1String(schema) + QStringLiteral(".db")))
            .open(QIODevice::WriteOnly);
    const struct {
        QString folder, named;
    } cases[] = {{missing, missing}, {partial, QDir(partial).filePath("norva_ger.db")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const DreRun r = dre({"sql", "--db", "sqlite:" + c.folder, "select 1 from dual"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QDir(partial).entryList(QDir::Files).size(), 5);
}

// A settings file that holds a password is the owner's to read.
TEST(DreSettings, APasswordOthersCanReadIsWarnedAbout) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dre.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\npassword=x&port=1\n");
    }
    const QString db = "sqlite:" + dir.filePath(QStringLiteral("nao-existe"));
    qputenv("DRE_CONFIG", QFile::encodeName(ini));
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const DreRun exposed = dre({"sql", "--db", db, "select 1 from dual"});
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    const DreRun privateFile = dre({"sql", "--db", db, "select 1 from dual"});
    qunsetenv("DRE_CONFIG");
    EXPECT_TRUE(exposed.err.startsWith(QStringLiteral("Aviso: ")) && exposed.err.contains(ini))
        << exposed.err.toStdString();
    EXPECT_FALSE(exposed.err.contains(QStringLiteral("x&port")));
    EXPECT_FALSE(privateFile.err.contains(QStringLiteral("Aviso")))
        << privateFile.err.toStdString();
}

// A batch run told to stop also stops what the server runs for it. PostgreSQL only: an embedded
// SQLite statement ends with its process anyway.
TEST(DreSignals, StopTheServersStatementAndExitWith128PlusTheSignal) {
    testsupport::requireEngine(pdb::Engine::PostgreSQL);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure()) return;
    testsupport::TestDatabase db(pdb::Engine::PostgreSQL);
    const auto running = [&](const char* marker) {
        return db.connection()
            .executeNative(
                QStringLiteral("select count(*) from pg_stat_activity where "
                               "state = 'active' and query like '%' || :m || '%' "
                               "and pid <> pg_backend_pid()"),
                {{QStringLiteral("m"), pdb::ParamValue::fromText(QString::fromUtf8(marker))}})
            .rows[0][0]
            .toInt();
    };
    const auto waitFor = [&](const char* marker, int count) {
        for (int tries = 0; tries < 200 && running(marker) != count; ++tries) QThread::msleep(50);
        return running(marker);
    };
    for (const auto& [signal, exitCode, marker] :
         {std::tuple{SIGTERM, 143, "sinal_term"}, std::tuple{SIGINT, 130, "sinal_int"}}) {
        SCOPED_TRACE(marker);
        QProcess p;
        p.start(QStringLiteral(DRE_BINARY),
                {"sql", "--db", db.target(),
                 QStringLiteral("select pg_sleep(120) %1").arg(QLatin1String(marker))});
        ASSERT_EQ(waitFor(marker, 1), 1) << p.readAllStandardError().toStdString();
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), exitCode);
        EXPECT_EQ(waitFor(marker, 0), 0);
    }
}

}  // namespace

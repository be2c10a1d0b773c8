// The dre command line as a user meets it: help on request, every failure told in Portuguese
// (the client library's words kept as technical details), and a reader that goes away early
// (`dre ... | head`) makes a failed write, not a silent death by signal.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/app/DreRun.h"
#include "tests/support/TestDatabase.h"

namespace {

TEST(DreHelp, EveryWayOfAskingPrintsTheWholeUsage) {
    const QList<QStringList> asks = {{"--help"},
                                     {"-h"},
                                     {"help"},
                                     {"figures", "--help"},
                                     {"sql", "--db", "sqlite:/nao/existe", "--help"}};
    for (const QStringList& ask : asks) {
        SCOPED_TRACE(ask.join(u' ').toStdString());
        const DreRun r = dre(ask);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (const char* word : {"demo-db", "sql", "main", "figures", "report", "screenshots",
                                 "window", "--json", "--pdf", "--png", "--xlsx", "--print"})
            EXPECT_TRUE(r.out.contains(QLatin1String(word))) << word << "\n" << r.out.toStdString();
    }
    const DreRun unknown = dre({"relatorio"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("comando desconhecido: relatorio")));
}

TEST(DrePipes, AReaderThatGoesAwayIsAFailedWriteWithItsMessage) {
    testsupport::TestDatabase db(pdb::Engine::SQLite);
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRE"), QStringLiteral(DRE_BINARY));
    env.insert(QStringLiteral("DB"), db.target());
    shell.setProcessEnvironment(env);
    // More rows than a pipe holds, so the writes go on after the reader has ended.
    shell.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$DRE\" sql --db \"$DB\" 'with recursive n(i) as (select 1 "
                                "union all select i + 1 from n where i < 300000) select i from "
                                "n' | true; echo \"${PIPESTATUS[0]}\"")});
    ASSERT_TRUE(shell.waitForFinished(120000));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), QStringLiteral("1"))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QString::fromUtf8("Não foi possível gravar a saída padrão: o programa que lia a saída "
                          "foi encerrado")))
        << err.toStdString();
}

TEST(DreConnections, ARefusedConnectionIsToldInPortugueseWithoutThePassword) {
    for (const char* target : {"postgresql://ana@127.0.0.1:1/erp?connect_timeout=2",
                               "POSTGRESQL://ana:SEGREDO@127.0.0.1:1/erp?connect_timeout=2"}) {
        SCOPED_TRACE(target);
        const DreRun r = dre({"sql", "--db", QString::fromUtf8(target), "select 1 from dual"});
        EXPECT_EQ(r.exitCode, 1);
        const QStringList lines = r.err.trimmed().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
        EXPECT_TRUE(
            lines[0].startsWith(QString::fromUtf8("Não foi possível conectar ao banco de dados.")))
            << r.err.toStdString();
        // The server the URI names was tried: its address is in the details.
        EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("Detalhes técnicos: ")));
        EXPECT_TRUE(lines[1].contains(QLatin1String("127.0.0.1"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("SEGREDO")));
    }
    const DreRun waitsForEver =
        dre({"sql", "--db", "postgresql://ana@127.0.0.1:1/erp?connect_timeout=0",
             "select 1 from dual"});
    EXPECT_EQ(waitsForEver.exitCode, 1);
    EXPECT_TRUE(waitsForEver.err.startsWith(
        QString::fromUtf8("connect_timeout deve ser um número de segundos maior que zero: 0")))
        << waitsForEver.err.toStdString();
}

TEST(DreDemoDb, ADatabaseInTheWayIsRefusedInPortuguese) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("demo"));
    QFile schema(dir.filePath(QStringLiteral("demo/norva.db")));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("SQLite format 3");
    schema.close();
    const DreRun r =
        dre({"demo-db", QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("demo"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(
        QString::fromUtf8("já contém um banco de dados do ERP; use --force para substituí-lo")))
        << r.err.toStdString();
}

}  // namespace

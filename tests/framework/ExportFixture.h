#pragma once
// What the export tests work on: the items database (Data_Base on the engine of the test) with
// a table of every field kind (norva.exportar), an open query over it, a one-band report over a
// few lines for PDF exports, a temporary folder, recorded message boxes and a recorded desktop.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "framework/DesktopLauncher.h"
#include "platform/db/Query.h"
#include "platform/reports/LayoutReader.h"
#include "platform/reports/Report.h"
#include "platform/reports/TableSource.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/XlsxReader.h"
#include "tests/ui/ItemsDatabase.h"

class ExportFixture : public ItemsDatabaseTest {
protected:
    void SetUp() override {
        ItemsDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        const bool pg = engine() == pdb::Engine::PostgreSQL;
        run("create table norva.exportar (ordem integer, valor double precision, quantidade "
            "integer, data timestamp, nome varchar(60), texto varchar(20))");
        // SQLite keeps a date as its day count since 1899-12-30.
        const QString march15 = pg ? "timestamp '2024-03-15 10:30:00'" : "45366.4375";
        const QString jan1 = pg ? "timestamp '2024-01-01 00:00:00'" : "45292";
        run("insert into norva.exportar values (1, 1234.5, 7, " + march15 + ", 'Ação', '00123')");
        run("insert into norva.exportar values (2, null, null, null, null, '15/03/2024')");
        run("insert into norva.exportar values (3, -0.25, 0, " + jan1 +
            ", 'Descrição bem mais longa que o nome', 'abc')");
        query.setSql(QStringLiteral(
            "select valor, quantidade, data, nome, texto from norva.exportar order by ordem"));
        query.open();

        std::vector<QVariantList> rows;
        for (int n = 1; n <= 3; ++n) rows.push_back({QStringLiteral("Linha %1").arg(n)});
        lines.setRows({QStringLiteral("N")}, rows);
        report = std::make_unique<rpt::Report>(rpt::readLayout(R"({
          "name": "ppRelatorio",
          "page": {"paper": "A4", "orientation": "portrait",
                   "margins": {"top": 10, "bottom": 10, "left": 10, "right": 10}},
          "pipelines": [{"name": "Linhas"}], "mainPipeline": "Linhas",
          "detail": {"height": 8, "items": [{"type": "dbText", "pipeline": "Linhas",
            "field": "N", "left": 0, "top": 0, "width": 40, "height": 5}]}})"));
        report->setDataSource(QStringLiteral("Linhas"), &lines);

        previousLauncher_ = setDesktopLauncher([this](const DesktopLaunch& l) {
            launches.push_back(l);
            return launchAnswers.empty() ? true : launchAnswers.takeFirst();
        });
    }
    void TearDown() override {
        setDesktopLauncher(previousLauncher_);
        query.close();
        ItemsDatabaseTest::TearDown();
    }
    void run(const QString& sql) { exec(sql.toUtf8().constData()); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    pui::MessageRecorder messages;
    pdb::Query query;
    rpt::TableSource lines;
    std::unique_ptr<rpt::Report> report;
    std::vector<DesktopLaunch> launches;
    QList<bool> launchAnswers;  // what the desktop answers, in turn; true when none is left

private:
    DesktopLauncher previousLauncher_;
};

// How the lookup dialog copes with a large result: the time from Open to the shown dialog over
// 100 000 rows, the time to paint one screen of rows while scrolling through the whole result,
// and a search and a title-click sort over all of them. SQLite always; PostgreSQL too when
// DRE_TEST_PG names a server.
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Timing.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

namespace {

// Rows inserted by fill; the value is also printed, so the report always states the row count it
// was built from.
constexpr int kRows = 100000;
// The scroll loop runs from 0 to this value inclusive, so it takes 301 samples, the first at the
// top and the last at the bottom of the result.
constexpr int kScrollSteps = 300;

// Drops the table before creating it, so a table left by an earlier run cannot make CREATE fail or
// double the rows; the rows come from the engine's own generator, a recursive CTE on SQLite and
// generate_series on PostgreSQL, with row x described as 'Material x'.
void fill(pdb::Connection& c, const QString& table) {
    c.executeNative(QStringLiteral("DROP TABLE IF EXISTS ") + table, {});
    c.executeNative(QStringLiteral("CREATE TABLE ") + table +
                        QStringLiteral(" (codigo INTEGER, descricao VARCHAR(60))"),
                    {});
    const QString rows =
        c.engine() == pdb::Engine::SQLite
            ? QStringLiteral(
                  "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                  "WHERE x < %1) SELECT x, 'Material ' || x FROM n")
            : QStringLiteral("SELECT x, 'Material ' || x FROM generate_series(1, %1) x");
    // The %1 in either generator becomes kRows, giving one INSERT ... SELECT that builds all
    // 100000 rows in a single statement.
    c.executeNative(QStringLiteral("INSERT INTO ") + table + u' ' + rows.arg(kRows), {});
}

void run(const QString& label, const QString& target, const QString& table) {
    auto connection = pdb::Connection::create(target);
    fill(*connection, table);
    pdb::Database database(pdb::kDataBase);
    database.adopt(connection.get());

    TF_PesquisaGlobal5 dialog;
    dialog.resize(540, 438);
    double shownMs = 0, searchMs = 0, sortMs = 0;
    std::vector<double> pageMs, pageCpuMs;
    bench::Stopwatch clock;
    // The timer is queued before Open and fires once an event loop runs; it closes the dialog with
    // reject at its end, and the printf after Open reads the times it sets.
    QTimer::singleShot(0, &dialog, [&] {
        // Pending events are handled first so that shownMs, measured from the restart just before
        // Open, includes the dialog actually being laid out and shown.
        QApplication::processEvents();
        shownMs = clock.wallMs();
        QTableView* view = dialog.DBGrid1->view();
        QScrollBar* bar = view->verticalScrollBar();
        for (int i = 0; i <= kScrollSteps; ++i) {
            const bench::Stopwatch page;
            // The product goes through qint64 because maximum times 300 can exceed int; for
            // example, a maximum of 99980 at step 150 gives 49990.
            bar->setValue(int(qint64(bar->maximum()) * i / kScrollSteps));
            view->viewport()->repaint();
            pageMs.push_back(page.wallMs());
            pageCpuMs.push_back(page.cpuMs());
        }
        bench::Stopwatch step;
        dialog.ComboBox2->setCurrentIndex(2);  // "Contendo"
        dialog.Word_Search->setText(QStringLiteral("99"));
        pui::guarded(&dialog, [&] { dialog.Pesquisar1Click(&dialog); });  // many rows: it stays
        // Each timed step ends with a forced repaint so that the time includes painting the rows,
        // not only changing the model.
        view->viewport()->repaint();
        searchMs = step.wallMs();
        const int found = dialog.Query.recordCount();
        step.restart();
        dialog.DBGrid1TitleClick(1);
        view->viewport()->repaint();
        sortMs = step.wallMs();
        std::printf("%s: %d rows found by the search\n", qPrintable(label), found);
        dialog.reject();
    });
    // Restarted here so shownMs leaves out filling the table and building the dialog.
    clock.restart();
    dialog.Open(QStringLiteral("select codigo \"Código\", descricao \"Descrição\" from ") + table,
                1, 2, 1, pgWordSearch, QStringLiteral("Código"));
    std::printf(
        "%s: open and show over %d rows %.0f ms; search \"Contendo\" %.0f ms; title-click sort "
        "%.0f ms; one screen while scrolling (%d steps over the whole result): %s, worst %.2f ms\n",
        qPrintable(label), kRows, shownMs, searchMs, sortMs, kScrollSteps,
        qPrintable(bench::summarise(pageMs, pageCpuMs).describe()),
        *std::max_element(pageMs.begin(), pageMs.end()));
    // Drops the table so repeated runs against the same PostgreSQL server do not leave it behind.
    connection->executeNative(QStringLiteral("DROP TABLE ") + table, {});
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the dialog be built and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::printLoad();
    QTemporaryDir folder;
    run(QStringLiteral("SQLite"), QStringLiteral("sqlite:") + folder.path(),
        QStringLiteral("lookup_bench"));
    const QString pg = qEnvironmentVariable("DRE_TEST_PG");
    // DRE_TEST_PG is used directly as the connection target, and the table is schema-qualified
    // there.
    if (!pg.isEmpty()) run(QStringLiteral("PostgreSQL"), pg, QStringLiteral("public.lookup_bench"));
    bench::printLoad();
    return 0;
}

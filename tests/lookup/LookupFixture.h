#pragma once
// A small table of items on one engine, reached as the module's "Data_Base", and helpers that
// act on a lookup dialog while it is shown modally.

#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/OracleCompat.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/TestDatabase.h"

class LookupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        db = std::make_unique<testsupport::TestDatabase>(engine());
        pdb::installOracleCompat(db->connection());  // as the ERP's schema installs it
        dataBase = std::make_unique<pdb::Database>(QStringLiteral("Data_Base"));
        dataBase->adopt(&db->connection());
        // PostgreSQL sessions search pg_catalog before public, so the table is created by its
        // schema-qualified name there; the statements name it unqualified.
        const QString table = engine() == pdb::Engine::PostgreSQL ? "public.lk_item" : "lk_item";
        exec("CREATE TABLE " + table + " (codigo INTEGER, descricao VARCHAR(60), ativo INTEGER)");
        const char* rows[] = {"1, 'Areia fina', 1",      "2, 'Areia grossa', 1", "3, 'Cimento', 0",
                              "4, 'D''água mineral', 1", "5, NULL, 1",           "6, 'Porção', 0"};
        for (const char* r : rows)
            exec(QStringLiteral("INSERT INTO lk_item VALUES (%1)").arg(QString::fromUtf8(r)));
    }
    void TearDown() override {
        dataBase.reset();
        db.reset();
    }
    void exec(const QString& sql) { db->connection().execute(sql); }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<pdb::Database> dataBase;
};

// The items as a lookup shows them: "Código", "Descrição".
inline const QString kItems =
    QStringLiteral("select codigo \"Código\", descricao \"Descrição\" from lk_item");

// Runs steps once dialog is shown and active; a dialog the steps leave open is cancelled, so a
// failing test never hangs.
inline void whenShown(QDialog* dialog, std::function<void()> steps) {
    QTimer::singleShot(0, dialog, [dialog, steps = std::move(steps)] {
        dialog->activateWindow();
        // What the dialog does once shown may already close it.
        (void)QTest::qWaitFor(
            [dialog] { return !dialog->isVisible() || dialog->isActiveWindow(); });
        QCoreApplication::processEvents();
        if (!dialog->isVisible()) return;
        steps();
        if (dialog->isVisible()) dialog->reject();
    });
}

inline QPoint cellCentre(pui::DataGrid* grid, int row, int column = 0) {
    QTableView* view = grid->view();
    return view->visualRect(view->model()->index(row, column)).center();
}

inline void clickRow(pui::DataGrid* grid, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, modifiers, cellCentre(grid, row));
}

inline void doubleClickRow(pui::DataGrid* grid, int row) {
    clickRow(grid, row);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row));
}

inline void clickTitle(pui::DataGrid* grid, int column) {
    QHeaderView* header = grid->view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

// The texts of one grid column, top to bottom.
inline QStringList columnTexts(pui::DataGrid* grid, int column) {
    QStringList texts;
    QAbstractItemModel* model = grid->view()->model();
    for (int r = 0; r < model->rowCount(); ++r) texts << model->index(r, column).data().toString();
    return texts;
}

// Every cell on screen shows its whole text and the last column reaches the grid's right edge.
inline void expectWholeTexts(pui::DataGrid* grid) {
    QTableView* view = grid->view();
    const QFontMetrics metrics(view->font());
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const QModelIndex i = model->index(r, c);
            EXPECT_LE(metrics.horizontalAdvance(i.data().toString()) + 6,
                      view->visualRect(i).width())
                << i.data().toString().toStdString();
        }
    int right = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            right = std::max(right, view->columnViewportPosition(c) + view->columnWidth(c));
    EXPECT_GE(right, view->viewport()->width() - 1);
}

// The current row is marked from the start and in sight.
inline void expectCurrentRowShown(pui::DataGrid* grid, int row) {
    QTableView* view = grid->view();
    ASSERT_EQ(view->currentIndex().row(), row);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    EXPECT_TRUE(view->verticalHeader()->isVisible());  // the row indicator
    const QImage shot = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(view->currentIndex());
    EXPECT_NE(shot.pixelColor(cell.right() - 2, cell.center().y()),
              view->palette().color(QPalette::Base));
}

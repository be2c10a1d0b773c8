/*
 * Tests CliqueTitulo, which re-sorts a consult grid's query when a column title is clicked,
 * against an items database on each engine. SetUp adds a DataGrid to the window and connects its
 * titleClicked signal through connectGuarded to CliqueTitulo. The helpers open a query from SQL
 * lines, click a header section, read a cell and count lines that start with a given prefix. The
 * tests check the rewritten SQL with its marker lines, the re-sorted rows, the restored override
 * cursor, and how a refused order is handled.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>

#include "framework/C_Consult_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "tests/ui/ItemsDatabase.h"
#include "tests/ui/ShowActive.h"

namespace {

// A consult window whose grid shows norva.itens, sorted by title clicks as derived windows bind
// it.
class TitleSortTest : public ItemsDatabaseTest {
protected:
    void SetUp() override {
        ItemsDatabaseTest::SetUp();
        // Stops when the base setup skipped or failed, so no grid is built without a database.
        if (IsSkipped() || HasFailure()) return;
        grid = new pui::DataGrid(&window);
        grid->setGeometry(0, 40, 390, 160);
        pui::connectGuarded(grid, &pui::DataGrid::titleClicked, &window,
                            [this](int column) { window.CliqueTitulo(grid, column); });
    }
    void openQuery(const QStringList& lines) {
        query.sql() = lines;
        query.open();
        grid->setQuery(&query);
    }
    void clickTitle(int column) {
        QHeaderView* header = grid->view()->horizontalHeader();
        // Clicks 5 pixels into the section so the click lands inside it rather than on its border.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    QString cell(int row, int column) {
        return grid->view()->model()->index(row, column).data().toString();
    }
    int countLines(const QString& start) {
        int n = 0;
        // Counts matching lines so a test can prove a marker was not duplicated.
        for (const QString& line : query.sql()) n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    pdb::Query query;
    TF_Consult_Form5 window;
    pui::DataGrid* grid;
};

TEST_P(TitleSortTest, TwoClicksLeaveOneOrderByForTheColumnClickedLast) {
    showActive(&window);
    openQuery({"select codigo, nome from norva.itens"});
    // The first click sorts by code; the second must leave a single ORDER BY for the name column,
    // after both markers.
    clickTitle(0);
    EXPECT_EQ(cell(0, 1), "Caju");
    clickTitle(1);
    EXPECT_EQ(query.sql(),
              (QStringList{"select codigo, nome from norva.itens", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    EXPECT_EQ(cell(0, 1), "Abacaxi");
    EXPECT_EQ(cell(2, 1), "Caju");
    // No override cursor may be left behind once the sort has finished.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(TitleSortTest, TheOrderAfterTheLastMarkerIsReplaced) {
    openQuery({"select codigo, nome from norva.itens", "/* Clausula WHERE */", "where codigo > 1",
               "/* Clausula ORDER BY */", "order by codigo desc"});
    // Called directly: the where condition stays, and only the text after the last ORDER BY marker
    // is replaced.
    window.CliqueTitulo(grid, 1);
    EXPECT_EQ(query.sql().mid(2),
              (QStringList{"where codigo > 1", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    EXPECT_EQ(countLines("/* Clausula WHERE */"), 1);
    // Two rows remain, since the condition codigo > 1 is kept.
    EXPECT_EQ(grid->view()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), "Abacaxi");
}

TEST_P(TitleSortTest, AQuoteInTheFieldNameIsDoubled) {
    openQuery({"select codigo, nome as \"Nome \"\"x\"\"\" from norva.itens"});
    window.CliqueTitulo(grid, 1);
    // Each quote inside the alias is doubled again inside the quoted identifier.
    EXPECT_EQ(query.sql().last(), "ORDER BY \"Nome \"\"x\"\"\"");
    ASSERT_TRUE(query.active());
    EXPECT_EQ(cell(0, 1), "Abacaxi");
}

TEST_P(TitleSortTest, ARefusedOrderIsReportedAndLeavesTheQueryClosedAndTheCursorBack) {
    pui::MessageRecorder boxes;
    showActive(&window);
    // Breaks the contract of consult statements: an order appended after LIMIT is refused.
    openQuery({"select codigo, nome from norva.itens", "limit 10"});
    // The engine refuses an ORDER BY after LIMIT; the test expects one message, a closed query
    // that keeps the new line, an empty grid and no cursor left behind.
    clickTitle(1);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(query.active());
    EXPECT_EQ(query.sql().last(), "ORDER BY \"nome\"");
    EXPECT_EQ(grid->view()->model()->rowCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Runs every TEST_P above once for each database engine.
DRE_INSTANTIATE_ENGINES(TitleSortTest);

}  // namespace

/*
 * Exercises the data grid bound to a query over the three-row items table, once on each database
 * engine. It covers column titles and widths, and title clicks reported as a column index. It
 * checks that the current row stays in step with the query cursor both ways and that painting
 * leaves the cursor where it was. It also covers multiple selection with an optional leading check
 * column, and a footer row count written through a numeric display format with the Brazilian
 * separators set by the test main.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "tests/ui/ItemsDatabase.h"
#include "tests/ui/ShowActive.h"

namespace {

// Opens the items query ordered by code before binding it to the grid, so the grid shows 1 Caju, 2
// Banana and 3 Abacaxi in that order.
class DataGridTest : public ItemsDatabaseTest {
protected:
    void SetUp() override {
        ItemsDatabaseTest::SetUp();
        // A skipped engine or a failed base setup leaves no table, so the query is neither opened
        // nor bound.
        if (IsSkipped() || HasFailure()) return;
        query.sql() << "select codigo, nome from norva.itens"
                    << "order by codigo";
        query.open();
        grid.resize(300, 200);
        grid.setQuery(&query);
    }
    QString cell(int row, int column) {
        return grid.view()->model()->index(row, column).data().toString();
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTableView* view = grid.view();
        const QRect r = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, r.center());
    }
    pdb::Query query;
    pui::DataGrid grid;
};

TEST_P(DataGridTest, ShowsTheRowsUnderTheirTitlesAndReportsTitleClicks) {
    // An empty title falls back to the field name exactly as written in the column, which is why
    // the second header reads NOME in upper case.
    grid.setColumns({{"codigo", "Código", 50}, {"NOME", "", 120}});
    EXPECT_EQ(grid.view()->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 1), "Abacaxi");
    EXPECT_EQ(grid.view()->model()->headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid.view()->model()->headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(grid.view()->columnWidth(1), 120);

    showActive(&grid);
    QSignalSpy titles(&grid, &pui::DataGrid::titleClicked);
    QHeaderView* header = grid.view()->horizontalHeader();
    // Clicks 5 pixels inside the second header section; the spy must then hold a single
    // titleClicked carrying column index 1.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, 5));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0][0].toInt(), 1);
}

TEST_P(DataGridTest, CurrentRowFollowsTheQueryBothWays) {
    showActive(&grid);
    // followQuery carries the query's record number, here 2, over to the view's current row;
    // clicks and arrow keys then carry it back the other way.
    query.moveTo(2);
    grid.followQuery();
    EXPECT_EQ(grid.view()->currentIndex().row(), 2);

    clickRow(1);
    EXPECT_EQ(query.recNo(), 1);
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(query.recNo(), 2);
    EXPECT_EQ(query.fieldByName("nome").asString(), "Abacaxi");
}

TEST_P(DataGridTest, PaintingDoesNotMoveTheQueryCursor) {
    query.first();
    query.next();
    query.next();
    // There are three rows, so this third next steps past the end; recNo stays on the last row, 2,
    // and eof must survive a full paint done by grab.
    query.next();  // past the end
    ASSERT_TRUE(query.eof());
    grid.grab();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recNo(), 2);
    query.first();
    grid.grab();
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(query.recNo(), 0);
}

TEST_P(DataGridTest, MultipleSelectionAndCheckColumn) {
    showActive(&grid);
    grid.setMultiSelect(true);
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 2}));

    grid.setCheckColumn(true);
    // With the check column on, column 0 has no field and every data column shifts one place to
    // the right.
    EXPECT_EQ(grid.fieldNameAt(0), "");
    EXPECT_EQ(grid.fieldNameAt(1), "codigo");
    QAbstractItemModel* model = grid.view()->model();
    model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(grid.checkedRows(), QList<int>{1});
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_P(DataGridTest, FooterCountsTheRowsInItsDisplayFormat) {
    // Doubles the table to six rows, the new ones with codes 11 to 13; the query is reopened so it
    // sees them.
    exec("insert into norva.itens select codigo + 10, nome from norva.itens");
    query.close();
    query.open();
    // The text before the comma-zero pattern is kept as it stands, and the row count fills the
    // number part, so 6 rows read Total:6 and a closed query Total:0.
    grid.setFooterFormat("Total:,0");
    grid.refresh();
    EXPECT_EQ(grid.footerText(), "Total:6");
    EXPECT_TRUE(grid.findChild<QLabel*>("footer")->isVisibleTo(&grid));
    query.close();
    grid.refresh();
    EXPECT_EQ(grid.footerText(), "Total:0");
}

DRE_INSTANTIATE_ENGINES(DataGridTest);

// 1234567 with a thousands pattern gets the regional dot separators, a plain 0 pattern gets none,
// and 0.00 gives two decimals after the regional comma.
TEST(DataGridFooter, FormatsTheCountWithTheRegionalSeparators) {
    EXPECT_EQ(pui::DataGrid::formatCount("Total:,0", 1234567), "Total:1.234.567");
    EXPECT_EQ(pui::DataGrid::formatCount("0", 1234), "1234");
    EXPECT_EQ(pui::DataGrid::formatCount("Qtd: ,0.00", 5), "Qtd: 5,00");
}

}  // namespace

// dre report --xlsx: the income statement as a workbook, read back by an independent reader,
// holds the very figures that dre figures --json gives, and its totals are the sums of their
// columns.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>
#include <vector>

#include "erp/SqliteRoutines.h"
#include "platform/db/DecimalFigures.h"
#include "platform/reports/LayoutReader.h"
#include "tests/app/DreRun.h"
#include "tests/support/ErpTest.h"
#include "tests/support/XlsxReader.h"

namespace {

using testsupport::XlsxCell;
using testsupport::XlsxSheet;

// The shape the sheet follows: the printed report's layout, read here on its own.
struct Shape {
    // The group table's fields left to right, with the decimals the report shows them with
    // (-1: no mask, the general format).
    std::vector<std::pair<QString, int>> table;
    // The captions of the captioned amounts with the result set and field they show.
    std::vector<std::tuple<QString, QString, QString>> amounts;
    // The expense list's titles left to right with the fields under them, and its total's label.
    std::vector<std::pair<QString, QString>> expenses;
    QString expenseTotal;
};

int decimalsOf(const QString& mask) {
    if (mask.isEmpty()) return -1;
    const QString positive = mask.section(u';', 0, 0);
    const int point = int(positive.indexOf(u'.'));
    return point < 0 ? 0 : int(positive.size()) - point - 1;
}

template <typename Items>
std::vector<const rpt::Element*> byLeft(const Items& items, rpt::ElementKind kind) {
    std::vector<const rpt::Element*> found;
    for (const rpt::Item& item : items)
        if (item.element && item.element->kind == kind) found.push_back(item.element.get());
    std::sort(found.begin(), found.end(),
              [](const rpt::Element* a, const rpt::Element* b) { return a->left < b->left; });
    return found;
}

// The result set of the figures' JSON that a pipeline of the layout reads.
QString setOf(const QString& pipeline) {
    const QString suffix = pipeline.mid(QStringLiteral("ppBDEPipeline").size());
    return suffix.isEmpty() ? QStringLiteral("Qr_Relatorio") : "Qr" + suffix;
}

Shape shapeFromLayout() {
    const auto layout = rpt::readLayoutFile(DRE_SOURCE_DIR "/forms/ppReport.json");
    Shape shape;
    const rpt::Band& footer = *layout->groups.front()->footer;
    for (const rpt::Element* e : byLeft(layout->detail->items, rpt::ElementKind::DbText)) {
        QString mask = e->mask;
        for (const rpt::Element* sum : byLeft(footer.items, rpt::ElementKind::Sum))
            if (sum->field == e->field && mask.isEmpty()) mask = sum->mask;
        shape.table.emplace_back(e->field, decimalsOf(mask));
    }
    const auto captioned = [&](const std::vector<rpt::Item>& items) {
        for (const rpt::Element* value : byLeft(items, rpt::ElementKind::DbText))
            for (const rpt::Element* label : byLeft(items, rpt::ElementKind::Label))
                if (label->top == value->top)
                    shape.amounts.emplace_back(label->text, setOf(value->pipeline), value->field);
    };
    captioned(footer.items);
    for (const rpt::Item& item : footer.items) {
        if (!item.region) continue;
        const rpt::SubReport* sub = nullptr;
        for (const rpt::Item& inner : item.region->items)
            if (inner.subReport) sub = inner.subReport.get();
        if (!sub) {
            captioned(item.region->items);
            continue;
        }
        const auto titles = byLeft(item.region->items, rpt::ElementKind::Label);
        const auto fields = byLeft(sub->detail->items, rpt::ElementKind::DbText);
        for (size_t k = 0; k < std::min(titles.size(), fields.size()); ++k)
            shape.expenses.emplace_back(titles[k]->text, fields[k]->field);
        shape.expenseTotal = byLeft(sub->summary->items, rpt::ElementKind::Label).front()->text;
    }
    return shape;
}

QString formatFor(int decimals) {
    return decimals == 0 ? "#,##0" : "#,##0." + QString(decimals, u'0');
}

// The cell's value equals the JSON's: a number (as the decimal figure of 15 significant digits
// that the JSON prints and spreadsheets compute with), a text, or no cell for a null.
void expectSame(const XlsxCell* cell, const QJsonValue& json) {
    if (json.isNull()) {
        EXPECT_EQ(cell, nullptr);
        return;
    }
    ASSERT_NE(cell, nullptr);
    if (json.isString()) {
        EXPECT_EQ(cell->value.toString(), json.toString());
    } else {
        EXPECT_EQ(cell->type, "number");
        EXPECT_EQ(pdb::decimalText(cell->value.toDouble()), pdb::decimalText(json.toDouble()));
    }
}

// A total: a SUM over rows first..last of its column whose cached value is their sum.
void expectSum(const XlsxSheet& s, int row, int column, int first, int last) {
    const XlsxCell* total = s.cell(row, column);
    ASSERT_NE(total, nullptr);
    ASSERT_EQ(total->type, "formula");
    const QString letter(QChar(u'A' + column));
    EXPECT_EQ(total->value.toString(),
              QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(first + 1).arg(last + 1));
    double sum = 0;
    for (int r = first; r <= last; ++r)
        if (const XlsxCell* c = s.cell(r, column)) sum += c->value.toDouble();
    EXPECT_NEAR(total->cached.toDouble(), sum, 1e-9 * std::max(1.0, std::fabs(sum)));
}

// The row whose column holds text.
int rowOf(const XlsxSheet& s, int column, const QString& text) {
    for (const XlsxCell& c : s.cells)
        if (c.column == column && c.value.toString() == text) return c.row;
    return -1;
}

class DemoWorkbook : public testsupport::EngineTest {};

TEST_P(DemoWorkbook, HoldsTheFiguresOfFiguresWithTotalsThatSumTheirColumns) {
    erp::registerSqliteRoutines();
    testsupport::TestDatabase db(engine(), testsupport::demoBooks(1, 1));
    const QStringList choices{"--db",        db.target(),  "--empresa", "1",
                              "--inicio",    "01/06/2025", "--fim",     "30/06/2025",
                              "--data-base", "30/06/2025", "--tipo",    "T"};
    const DreRun figures = dre(QStringList{"figures"} + choices + QStringList{"--json"});
    ASSERT_EQ(figures.exitCode, 0) << figures.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(figures.out.toUtf8()).object();
    const QJsonArray groups = doc["Qr_Relatorio"].toArray();
    const QJsonArray expenses = doc["Qr_DespesaContabil"].toArray();
    ASSERT_FALSE(groups.isEmpty());
    ASSERT_FALSE(expenses.isEmpty()) << "the demo month has expenses";

    QTemporaryDir dir;
    const QString file = dir.filePath("demonstrativo.xlsx");
    const DreRun run = dre(QStringList{"report"} + choices + QStringList{"--xlsx", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto book = testsupport::readXlsx(file);
    ASSERT_EQ(book.sheetNames(), QStringList{"Demonstrativo"});
    const XlsxSheet& s = book.sheets[0];
    const Shape shape = shapeFromLayout();
    ASSERT_EQ(shape.table.size(), 14u);

    // Header, title rows frozen, printed landscape on Letter one page wide.
    const int period = rowOf(s, 1, "Período:");
    ASSERT_GE(period, 0);
    EXPECT_EQ(s.cell(period, 2)->value.toString(), "01/06/2025 a 30/06/2025");
    ASSERT_TRUE(s.freeze.startsWith("A"));
    const int first = s.freeze.mid(1).toInt() - 1;  // the first group line
    EXPECT_EQ(s.orientation, "landscape");
    EXPECT_EQ(s.paper, 1);
    EXPECT_TRUE(s.fitToPage);
    EXPECT_EQ(s.fitWidth, 1);
    EXPECT_EQ(s.fitHeight, 0);

    // The group table: every figure, in the report's formats, and columns wide enough for them.
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < groups.size(); ++i) {
        for (int c = 0; c < int(shape.table.size()); ++c) {
            const auto& [field, decimals] = shape.table[size_t(c)];
            SCOPED_TRACE(testing::Message() << "group line " << i << " " << field.toStdString());
            const QJsonValue expected = groups[i].toObject()[field];
            const XlsxCell* cell = s.cell(first + i, c);
            expectSame(cell, expected);
            if (!cell || decimals < 0) continue;
            EXPECT_EQ(cell->format, formatFor(decimals));
            const QString shown = brazil.toString(expected.toDouble(), 'f', decimals);
            EXPECT_GE(s.width(c), shown.size());
        }
    }
    const int totals = first + groups.size();
    EXPECT_EQ(s.cell(totals, 0)->value.toString(), "TOTAL");
    for (int c = 2; c < int(shape.table.size()); ++c) {
        SCOPED_TRACE(shape.table[size_t(c)].first.toStdString());
        expectSum(s, totals, c, first, totals - 1);
        EXPECT_EQ(s.cell(totals, c)->format, formatFor(shape.table[size_t(c)].second));
    }

    // The captioned amounts of the profit blocks: the amount in the last column, its caption
    // beside it.
    ASSERT_EQ(shape.amounts.size(), 10u);
    for (const auto& [caption, set, field] : shape.amounts) {
        SCOPED_TRACE(caption.toStdString());
        const int row = rowOf(s, 12, caption);
        ASSERT_GT(row, totals);
        expectSame(s.cell(row, 13), doc[set].toArray()[0].toObject()[field]);
    }

    // The expense list under its titles, with its total.
    ASSERT_EQ(shape.expenses.size(), 4u);
    const int titles = rowOf(s, 1, shape.expenses[1].first);
    ASSERT_GT(titles, totals);
    std::vector<int> columns;
    for (const auto& [title, field] : shape.expenses) {
        int column = -1;
        for (const XlsxCell& c : s.cells)
            if (c.row == titles && c.value.toString() == title) column = c.column;
        ASSERT_GE(column, 0) << title.toStdString();
        columns.push_back(column);
    }
    for (int i = 0; i < expenses.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "expense line " << i);
        for (size_t k = 0; k < columns.size(); ++k)
            expectSame(s.cell(titles + 1 + i, columns[k]),
                       expenses[i].toObject()[shape.expenses[k].second]);
    }
    const int expenseTotal = titles + 1 + expenses.size();
    EXPECT_EQ(rowOf(s, columns[1], shape.expenseTotal), expenseTotal);
    expectSum(s, expenseTotal, columns[2], titles + 1, expenseTotal - 1);
    expectSum(s, expenseTotal, columns[3], titles + 1, expenseTotal - 1);
}

DRE_INSTANTIATE_ENGINES(DemoWorkbook);

}  // namespace

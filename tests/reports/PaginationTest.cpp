// Pagination as the printed PDF shows it: where bands, groups, regions and sub-reports break.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <numeric>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"
#include "platform/reports/ReportDevices.h"

using namespace rpt;
using namespace rpt::test;

namespace {

const QString kDetail10mm = numberedDetail();

// The numbers printed after "linha" on one page, in order.
std::vector<int> linesOn(const QString& pageText) {
    std::vector<int> out;
    for (const QString& line : pageText.split(QLatin1Char('\n'))) {
        const QStringList w = line.simplified().split(QLatin1Char(' '));
        if (w.size() >= 2 && w[0] == QLatin1String("linha")) out.push_back(w[1].toInt());
    }
    return out;
}

TEST(Pagination, BandsThatExactlyFillAPageLeaveNoEmptyPage) {
    auto report = reportFrom(pageLayout(kDetail10mm));
    TableSource rows = numberedRows(12);
    report->setDataSource(QStringLiteral("principal"), &rows);
    const Printed p = printToPdf(*report);
    ASSERT_EQ(p.pageCount, 2);
    EXPECT_EQ(linesOn(p.pages[0]), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(linesOn(p.pages[1]), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    for (const QString& page : p.pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("CABECALHO")));
        EXPECT_TRUE(page.contains(QStringLiteral("Pagina")));
    }
    EXPECT_TRUE(p.pages[1].contains(QRegularExpression(QStringLiteral("Pagina\\s+2"))));
}

TEST(Pagination, GroupHeaderRepeatsOnEveryPageOfTheGroupAndFooterFollowsTheLastLine) {
    auto report = reportFrom(pageLayout(kDetail10mm + QStringLiteral(R"(,
  "groups": [{"name": "grupo", "header": {"height": 10, "items": [
        {"type": "label", "text": "COLUNAS", "left": 0, "top": 1, "width": 30, "height": 4}]},
      "footer": {"height": 10, "items": [
        {"type": "label", "text": "TOTAL", "left": 0, "top": 1, "width": 20, "height": 4},
        {"type": "sum", "pipeline": "principal", "field": "V", "resetGroup": "grupo", "mask": "#,0",
         "left": 20, "top": 1, "width": 20, "height": 4}]}}],
  "summary": {"height": 10, "items": [
        {"type": "label", "text": "FIM", "left": 0, "top": 1, "width": 20, "height": 4}]})")));
    TableSource rows = numberedRows(14);
    report->setDataSource(QStringLiteral("principal"), &rows);
    const Printed p = printToPdf(*report);
    // 5 lines under the titles per page; the footer fills page 3; the summary needs page 4.
    ASSERT_EQ(p.pageCount, 4);
    EXPECT_EQ(linesOn(p.pages[0]), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(linesOn(p.pages[2]), (std::vector<int>{11, 12, 13, 14}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.pages[i].contains(QStringLiteral("COLUNAS"))) << i;
    EXPECT_FALSE(p.pages[3].contains(QStringLiteral("COLUNAS")));
    EXPECT_EQ(p.all().count(QStringLiteral("TOTAL")), 1);
    EXPECT_TRUE(p.pages[2].contains(QRegularExpression(QStringLiteral("TOTAL\\s+105"))));
    EXPECT_EQ(p.all().count(QStringLiteral("FIM")), 1);
    EXPECT_TRUE(p.pages[3].contains(QStringLiteral("FIM")));
}

TEST(Pagination, GroupsBreakOnTheirFieldAndSumsResetWithTheirGroup) {
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "groups": [{"name": "porG", "breakField": "G",
      "header": {"height": 5, "items": [
        {"type": "label", "text": "Grupo", "left": 0, "top": 0, "width": 15, "height": 4},
        {"type": "dbText", "pipeline": "principal", "field": "G", "left": 15, "top": 0, "width": 10, "height": 4}]},
      "footer": {"height": 5, "items": [
        {"type": "label", "text": "Soma", "left": 0, "top": 0, "width": 10, "height": 4},
        {"type": "dbText", "pipeline": "principal", "field": "G", "left": 10, "top": 0, "width": 10, "height": 4},
        {"type": "sum", "pipeline": "principal", "field": "V", "resetGroup": "porG",
         "left": 20, "top": 0, "width": 20, "height": 4}]}}],
  "detail": {"height": 5, "items": [
        {"type": "label", "text": "linha", "left": 0, "top": 0, "width": 15, "height": 4},
        {"type": "dbText", "pipeline": "principal", "field": "N", "left": 15, "top": 0, "width": 10, "height": 4},
        {"type": "sum", "pipeline": "principal", "field": "V", "mask": "0.00", "left": 25, "top": 0, "width": 20, "height": 4}]})")));
    TableSource rows({QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("G")},
                     {{1, 1.0, "A"}, {2, 2.0, "A"}, {3, 3.0, "B"}, {4, 4.0, "B"}, {5, 5.0, "B"}});
    report->setDataSource(QStringLiteral("principal"), &rows);
    const QString text = printToPdf(*report).all().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Grupo A linha 1 1,00 linha 2 3,00 Soma A 3 Grupo B linha 3 6,00 linha 4 10,00 "
        "linha 5 15,00 Soma B 12")))
        << text.toStdString();
}

// A footer whose region holds a title and a sub-report of `count` 5 mm lines.
QByteArray footerWithList(int detailRows, bool keepTogether) {
    (void)detailRows;
    return pageLayout(kDetail10mm + QStringLiteral(R"(,
  "groups": [{"name": "grupo", "footer": {"height": 20, "items": [
      {"type": "region", "name": "lista", "top": 0, "left": 0, "width": 80, "height": 10,
       "keepTogether": %1, "items": [
        {"type": "label", "text": "DESPESAS", "left": 0, "top": 0, "width": 30, "height": 4},
        {"type": "subReport", "pipeline": "despesas", "top": 5, "left": 0, "width": 80, "height": 5,
         "detail": {"height": 5, "items": [
           {"type": "label", "text": "despesa", "left": 0, "top": 0, "width": 15, "height": 4},
           {"type": "dbText", "pipeline": "despesas", "field": "N", "left": 15, "top": 0, "width": 10, "height": 4}]},
         "summary": {"height": 5, "items": [
           {"type": "label", "text": "SUBTOTAL", "left": 0, "top": 0, "width": 20, "height": 4},
           {"type": "sum", "pipeline": "despesas", "field": "V", "resetGroup": "grupo",
            "left": 20, "top": 0, "width": 15, "height": 4}]}}]},
      {"type": "region", "name": "liquido", "top": 12, "left": 30, "width": 50, "height": 5,
       "keepTogether": true, "items": [
        {"type": "label", "text": "LIQUIDO", "left": 0, "top": 0, "width": 30, "height": 4}]}]}}])")
                                        .arg(keepTogether ? "true" : "false"));
}

TEST(Pagination, KeptTogetherRegionMovesWholeToTheNextPage) {
    struct Case {
        bool keepTogether;
        int titlePage;
    };
    for (const Case c : {Case{true, 2}, Case{false, 1}}) {
        auto report = reportFrom(footerWithList(5, c.keepTogether));
        TableSource rows = numberedRows(5), list = numberedRows(3);
        report->setDataSource(QStringLiteral("principal"), &rows);
        report->setDataSource(QStringLiteral("despesas"), &list);
        // 50 mm of lines leave 10 mm: the 25 mm region fits only on a page of its own.
        const Printed p = printToPdf(*report);
        ASSERT_EQ(p.find(QStringLiteral("DESPESAS")).size(), 1u);
        EXPECT_EQ(p.find(QStringLiteral("DESPESAS"))[0].page, c.titlePage) << c.keepTogether;
        EXPECT_EQ(p.all().count(QStringLiteral("despesa ")), 3);
    }
}

TEST(Pagination, RegionLongerThanAPageContinuesAndPushesWhatFollowsBelowIt) {
    auto report = reportFrom(footerWithList(1, true));
    TableSource rows = numberedRows(1), list = numberedRows(30);
    report->setDataSource(QStringLiteral("principal"), &rows);
    report->setDataSource(QStringLiteral("despesas"), &list);
    const Printed p = printToPdf(*report);
    // 10 + 5 + 150 + 5 mm of list and 5 mm more for the net line: four pages.
    std::vector<Word> lines = p.find(QStringLiteral("despesa"));
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front().page, 1);
    EXPECT_GE(p.pageCount, 3);
    const std::vector<Word> subtotal = p.find(QStringLiteral("SUBTOTAL"));
    const std::vector<Word> net = p.find(QStringLiteral("LIQUIDO"));
    ASSERT_EQ(subtotal.size(), 1u);
    ASSERT_EQ(net.size(), 1u);
    EXPECT_TRUE(p.all().contains(QRegularExpression(QStringLiteral("SUBTOTAL\\s+465"))));
    auto below = [](const Word& a, const Word& b) {
        return a.page > b.page || (a.page == b.page && a.y > b.y + 1);
    };
    EXPECT_TRUE(below(subtotal[0], lines.back()));
    EXPECT_TRUE(below(net[0], subtotal[0]));
    // Every line once, in order, never over the page footer.
    std::vector<int> numbers;
    for (const QString& page : p.pages)
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            const QStringList w = line.simplified().split(QLatin1Char(' '));
            if (w.size() >= 2 && w[0] == QLatin1String("despesa")) numbers.push_back(w[1].toInt());
        }
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
    for (const Word& w : lines) EXPECT_LT(w.y, 80.0);
}

}  // namespace

namespace {

TEST(Pagination, KeptTogetherGroupHeaderDoesNotStayAloneAtThePageFoot) {
    for (const bool keep : {true, false}) {
        auto report = reportFrom(pageLayout(kDetail10mm + QStringLiteral(R"(,
  "groups": [{"name": "porG", "breakField": "G", "keepTogether": %1,
      "header": {"height": 10, "items": [
        {"type": "dbText", "pipeline": "principal", "field": "G", "left": 0, "top": 1, "width": 30, "height": 4}]}}])")
                                                              .arg(keep ? "true" : "false")));
        // Group A takes 50 mm; the 10 mm left hold the header of B but not its first line.
        TableSource rows({QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("G")},
                         {{1, 1.0, "GrupoA"},
                          {2, 1.0, "GrupoA"},
                          {3, 1.0, "GrupoA"},
                          {4, 1.0, "GrupoA"},
                          {5, 1.0, "GrupoB"}});
        report->setDataSource(QStringLiteral("principal"), &rows);
        const Printed p = printToPdf(*report);
        // Left alone, the header is printed at the foot and again above its line on page 2.
        const std::vector<Word> headers = p.find(QStringLiteral("GrupoB"));
        ASSERT_EQ(headers.size(), keep ? 1u : 2u);
        EXPECT_EQ(headers[0].page, keep ? 2 : 1) << keep;
    }
}

TEST(Pagination, MemoStretchesItsBandAndPushesDownWhatIsBelowIt) {
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "detail": {"height": 10, "items": [
      {"type": "memo", "pipeline": "principal", "field": "G", "left": 0, "top": 0, "width": 30, "height": 4},
      {"type": "label", "text": "abaixo", "left": 0, "top": 5, "width": 20, "height": 4},
      {"type": "label", "text": "ao_lado", "left": 40, "top": 0, "width": 20, "height": 4}]})")));
    const QString longText = QStringLiteral("palavra ").repeated(30).trimmed();
    TableSource rows({QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("G")},
                     {{1, 1.0, longText}, {2, 1.0, QStringLiteral("curta")}});
    report->setDataSource(QStringLiteral("principal"), &rows);
    const Printed p = printToPdf(*report);
    EXPECT_EQ(p.find(QStringLiteral("palavra")).size(), 30u);  // nothing cut off
    const std::vector<Word> below = p.find(QStringLiteral("abaixo"));
    const std::vector<Word> beside = p.find(QStringLiteral("ao_lado"));
    const std::vector<Word> words = p.find(QStringLiteral("palavra"));
    ASSERT_EQ(below.size(), 2u);
    ASSERT_EQ(beside.size(), 2u);
    // The first "abaixo" sits under the memo's last line; the label beside the memo stays put.
    EXPECT_GT(below[0].y, words.back().y + 2);
    EXPECT_NEAR(beside[0].y, words.front().y, 0.5);
    // The second row starts below the grown band, which kept its 5 mm under the memo.
    EXPECT_NEAR(beside[1].y - below[0].y, 5, 0.5);
}

// A list whose total line sits between two rules, in a group footer, followed by a kept-together
// line: rows 10 mm each, the list's title 5 mm, its lines and total 5 mm each.
QByteArray listWithRuledTotal() {
    return pageLayout(kDetail10mm + QStringLiteral(R"(,
  "groups": [{"name": "grupo", "footer": {"height": 20, "items": [
      {"type": "region", "name": "lista", "top": 0, "left": 0, "width": 80, "height": 10, "items": [
        {"type": "label", "text": "DESPESAS", "left": 0, "top": 0, "width": 30, "height": 4},
        {"type": "subReport", "pipeline": "despesas", "top": 5, "left": 0, "width": 80, "height": 5,
         "detail": {"height": 5, "items": [
           {"type": "label", "text": "despesa", "left": 0, "top": 0, "width": 15, "height": 4},
           {"type": "dbText", "pipeline": "despesas", "field": "N", "left": 15, "top": 0, "width": 10, "height": 4}]},
         "summary": {"height": 5, "items": [
           {"type": "line", "position": "top", "left": 0, "top": 0, "width": 80, "height": 0.3},
           {"type": "label", "text": "TOTAL", "left": 0, "top": 0.5, "width": 20, "height": 4},
           {"type": "line", "position": "bottom", "left": 0, "top": 4.7, "width": 80, "height": 0.3}]}}]},
      {"type": "region", "name": "liquido", "top": 12, "left": 30, "width": 50, "height": 5,
       "keepTogether": true, "items": [
        {"type": "label", "text": "LIQUIDO", "left": 0, "top": 0, "width": 30, "height": 4}]}]}}])"));
}

TEST(Pagination, ABandKeepsItsRulesWhenItEndsOnThePageFootOrMovesToTheNextPage) {
    // The body runs from 20 to 80 mm on the paper: three rows to 50 mm, the list's title to 55,
    // then 5 mm a line; with four lines the total ends on the page foot, with five it moves on.
    struct Case {
        int listLines;
        int totalPage;
        double totalTop;  // mm on the paper: the top rule; the bottom rule is 5 mm lower
    };
    for (const Case c : {Case{4, 1, 75}, Case{5, 2, 20}}) {
        SCOPED_TRACE(c.listLines);
        auto report = reportFrom(listWithRuledTotal());
        TableSource rows = numberedRows(3), list = numberedRows(c.listLines);
        report->setDataSource(QStringLiteral("principal"), &rows);
        report->setDataSource(QStringLiteral("despesas"), &list);
        const Printed p = printToPdf(*report);
        ASSERT_EQ(p.find(QStringLiteral("TOTAL")).size(), 1u);
        EXPECT_EQ(p.find(QStringLiteral("TOTAL"))[0].page, c.totalPage);
        EXPECT_EQ(p.find(QStringLiteral("LIQUIDO"))[0].page, 2);

        QTemporaryDir dir;
        const QStringList files = writePngs(*report->generate(), dir.path(), 254);  // 10 px/mm
        ASSERT_EQ(files.size(), 2);
        // A rule is a dark row of pixels across the list's width (10 to 90 mm).
        auto ruleNear = [](const QImage& page, double yMm) {
            for (int y = qRound(yMm * 10) - 3; y <= qRound(yMm * 10) + 3; ++y)
                if (page.pixelColor(500, y).lightness() < 128 &&
                    page.pixelColor(850, y).lightness() < 128)
                    return true;
            return false;
        };
        const QImage withTotal(files[c.totalPage - 1]);
        EXPECT_TRUE(ruleNear(withTotal, c.totalTop));
        EXPECT_TRUE(ruleNear(withTotal, c.totalTop + 5));
        // Nothing of the band is left on the other page: no rule where the body begins or ends.
        const QImage other(files[2 - c.totalPage]);
        EXPECT_FALSE(ruleNear(other, 20));
        EXPECT_FALSE(ruleNear(other, 80));
    }
}

}  // namespace

// Print-time handlers, visibility changes during generation, pipelines and failures, as the
// printed PDF shows them.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"
#include "platform/reports/LayoutReader.h"
#include "platform/reports/ReportDevices.h"
#include "platform/reports/ReportError.h"

using namespace rpt;
using namespace rpt::test;

namespace {

// Column titles that the expense lines hide and the net-profit region shows again.
QByteArray columnTitlesLayout() {
    // The test binds esconderTitulos and mostrarTitulos with setHandler. Each expense line hides
    // the group header titulos after it prints, and the liquido region shows it again when it
    // prints.
    return pageLayout(QStringLiteral(R"(
  "detail": {"height": 10, "items": [
      {"type": "dbText", "pipeline": "principal", "field": "N", "left": 0, "top": 1, "width": 10, "height": 4}]},
  "groups": [{"name": "grupo",
    "header": {"name": "titulos", "height": 10, "items": [
      {"type": "label", "text": "COLUNAS", "left": 0, "top": 1, "width": 30, "height": 4}]},
    "footer": {"height": 20, "items": [
      {"type": "region", "name": "lista", "top": 0, "left": 0, "width": 80, "height": 10,
       "keepTogether": true, "items": [
        {"type": "label", "text": "DESPESAS", "left": 0, "top": 0, "width": 30, "height": 4},
        {"type": "subReport", "pipeline": "despesas", "top": 5, "left": 0, "width": 80, "height": 5,
         "detail": {"name": "linhaDespesa", "height": 5, "afterPrint": "esconderTitulos", "items": [
           {"type": "label", "text": "despesa", "left": 0, "top": 0, "width": 15, "height": 4},
           {"type": "dbText", "pipeline": "despesas", "field": "N", "left": 15, "top": 0, "width": 10, "height": 4}]},
         "summary": {"height": 5, "items": [
           {"type": "label", "text": "SUBTOTAL", "left": 0, "top": 0, "width": 20, "height": 4}]}}]},
      {"type": "region", "name": "liquido", "top": 12, "left": 30, "width": 50, "height": 5,
       "keepTogether": true, "onPrint": "mostrarTitulos", "items": [
        {"type": "label", "text": "LIQUIDO", "left": 0, "top": 0, "width": 30, "height": 4}]}]}}])"));
}

TEST(Visibility, PagesThatBeginInsideTheExpenseListCarryNoColumnTitles) {
    // 18 lines end the list exactly at the foot of page 2, so the net region opens page 3.
    for (int expenses : {18, 20}) {
        auto report = reportFrom(columnTitlesLayout());
        // One main row gives a single group, while the expense pipeline carries 18 or 20 lines.
        TableSource rows = numberedRows(1), list = numberedRows(expenses);
        report->setDataSource(QStringLiteral("principal"), &rows);
        report->setDataSource(QStringLiteral("despesas"), &list);
        report->setHandler(QStringLiteral("esconderTitulos"),
                           [](Report& r) { r.setVisible(QStringLiteral("titulos"), false); });
        report->setHandler(QStringLiteral("mostrarTitulos"),
                           [](Report& r) { r.setVisible(QStringLiteral("titulos"), true); });
        const Printed p = printToPdf(*report);
        // Both counts give three pages. Only the first page, which opened before the list, has the
        // titles.
        ASSERT_EQ(p.pageCount, 3) << expenses;
        EXPECT_TRUE(p.pages[0].contains(QStringLiteral("COLUNAS")));
        EXPECT_FALSE(p.pages[1].contains(QStringLiteral("COLUNAS"))) << expenses;
        EXPECT_FALSE(p.pages[2].contains(QStringLiteral("COLUNAS"))) << expenses;
        EXPECT_TRUE(p.pages[2].contains(QStringLiteral("LIQUIDO")));
        // Each expense line prints "despesa " followed by its number, so the count equals the
        // number of lines.
        EXPECT_EQ(p.all().count(QStringLiteral("despesa ")), expenses);
        // The net region showed the titles again: a new generation starts with them.
        EXPECT_TRUE(report->isVisible(QStringLiteral("titulos")));
    }
}

TEST(Visibility, ChangeInAnAfterPrintHandlerTakesEffectFromTheNextBand) {
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "detail": {"height": 5, "afterPrint": "depoisDaLinha", "items": [
      {"type": "dbText", "pipeline": "principal", "field": "N", "left": 0, "top": 0, "width": 10, "height": 4},
      {"type": "label", "name": "marca", "text": "MARCA", "left": 10, "top": 0, "width": 20, "height": 4}]})")));
    TableSource rows = numberedRows(5);
    report->setDataSource(QStringLiteral("principal"), &rows);
    // The handler reads the row just printed. For row 3 it hides marca, so row 3 still shows MARCA
    // and rows 4 and 5 do not.
    report->setHandler(QStringLiteral("depoisDaLinha"), [&](Report& r) {
        if (rows.value(QStringLiteral("N")).toInt() == 3)
            r.setVisible(QStringLiteral("marca"), false);
    });
    const QString text = printToPdf(*report).all().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("1 MARCA 2 MARCA 3 MARCA 4 5"))) << text.toStdString();
}

TEST(SystemVariables, PrintTimeComesFromTheClockAndPagesAreNumbered) {
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "detail": {"height": 10, "items": [
      {"type": "dbText", "pipeline": "principal", "field": "N", "left": 0, "top": 1, "width": 10, "height": 4}]},
  "summary": {"height": 10, "items": [
      {"type": "label", "text": "Emissão:", "left": 0, "top": 0, "width": 15, "height": 4},
      {"type": "systemVariable", "variable": "printDateTime", "mask": "dd/mm/yyyy hh:nn",
       "left": 15, "top": 0, "width": 30, "height": 4},
      {"type": "systemVariable", "variable": "pageNofM", "left": 45, "top": 0, "width": 30, "height": 4}]})")));
    TableSource rows = numberedRows(7);
    report->setDataSource(QStringLiteral("principal"), &rows);
    // The clock's 14:05:59 prints as 14:05 under the mask, whose nn gives the minutes, and
    // pageNofM prints "Página 2 de 2".
    report->setClock([] { return QDateTime(QDate(2024, 1, 31), QTime(14, 5, 59)); });
    const Printed p = printToPdf(*report);
    // Seven rows fill two pages, and the summary lands on the second.
    ASSERT_EQ(p.pageCount, 2);
    EXPECT_TRUE(p.pages[1].contains(
        QRegularExpression(QStringLiteral("Emissão:\\s+31/01/2024 14:05\\s+Página 2 de 2"))))
        << p.pages[1].toStdString();
}

TEST(Pipelines, ElementsOutsideTheMainPipelineShowTheirCurrentRow) {
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "detail": {"height": 5, "items": [
      {"type": "dbText", "pipeline": "principal", "field": "N", "left": 0, "top": 0, "width": 10, "height": 4}]},
  "summary": {"height": 10, "items": [
      {"type": "label", "text": "ultima", "left": 0, "top": 0, "width": 15, "height": 4},
      {"type": "dbText", "pipeline": "principal", "field": "V", "left": 15, "top": 0, "width": 15, "height": 4},
      {"type": "label", "text": "outra", "left": 30, "top": 0, "width": 15, "height": 4},
      {"type": "dbText", "pipeline": "outra", "field": "V", "mask": "0.00", "left": 45, "top": 0, "width": 15, "height": 4},
      {"type": "label", "text": "fechada", "left": 0, "top": 5, "width": 15, "height": 4},
      {"type": "dbText", "pipeline": "fechada", "field": "V", "left": 15, "top": 5, "width": 15, "height": 4},
      {"type": "label", "text": "fim", "left": 30, "top": 5, "width": 15, "height": 4}]})")));
    // V prints as 3 from the main pipeline's last row and as 2,00 from outra's second row under
    // mask 0.00. The inactive fechada prints nothing, so fechada is followed directly by fim.
    TableSource rows = numberedRows(3), other = numberedRows(4), closed = numberedRows(2);
    other.first();
    other.next();  // the owner positioned it on its second row
    closed.setActive(false);
    report->setDataSource(QStringLiteral("principal"), &rows);
    report->setDataSource(QStringLiteral("outra"), &other);
    report->setDataSource(QStringLiteral("fechada"), &closed);
    const QString text = printToPdf(*report).all().simplified();
    // The main pipeline keeps its last row for the summary; a number without mask is plain.
    EXPECT_TRUE(text.contains(QStringLiteral("1 2 3 ultima 3 outra 2,00 fechada fim")))
        << text.toStdString();
    // row() counts from 0, so 1 is the row that next() moved to.
    EXPECT_EQ(other.row(), 1);  // read, never moved

    TableSource empty = numberedRows(0);
    report->setDataSource(QStringLiteral("principal"), &empty);
    EXPECT_EQ(report->generate()->pageCount(), 1);  // an empty report still has its page
}

TEST(Events, BeforePrintRunsAtEveryGenerationAndItsErrorsStopIt) {
    QByteArray json = pageLayout(QStringLiteral(R"("beforePrint": "antes",
  "detail": {"height": 5, "items": [
      {"type": "label", "name": "titulo", "text": "?", "left": 0, "top": 0, "width": 30, "height": 4}]})"));
    auto report = reportFrom(json);
    TableSource rows = numberedRows(1);
    report->setDataSource(QStringLiteral("principal"), &rows);
    int runs = 0;
    // The handler stamps the run number into the titulo label; printing twice shows Execucao 2, so
    // it runs on each generation.
    report->setHandler(QStringLiteral("antes"), [&](Report& r) {
        ++runs;
        r.setCaption(QStringLiteral("titulo"), QStringLiteral("Execucao %1").arg(runs));
    });
    printToPdf(*report);
    EXPECT_TRUE(printToPdf(*report).all().contains(QStringLiteral("Execucao 2")));
    EXPECT_EQ(runs, 2);

    // An exception from a beforePrint handler reaches the caller of print as a std::runtime_error,
    // and no output file is left behind.
    report->setHandler(QStringLiteral("antes"),
                       [](Report&) { throw std::runtime_error("falhou"); });
    QTemporaryDir dir;
    report->setOutputFileName(dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_THROW(report->print(rpt::DeviceType::PdfFile), std::runtime_error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));  // nothing half-written
}

TEST(Events, MisconfiguredReportsFailWithAMessageNamingTheCulprit) {
    // Fails when f throws nothing. Only ReportError is caught, so any other exception escapes and
    // fails the test too; the message must contain the needle.
    auto expectError = [](const std::function<void()>& f, const QString& needle) {
        try {
            f();
            ADD_FAILURE() << "no error for " << needle.toStdString();
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(needle)) << e.message().toStdString();
        }
    };
    auto report = reportFrom(pageLayout(QStringLiteral(R"("beforePrint": "semDono",
  "detail": {"height": 5, "items": []})")));
    // The first generate fails on the beforePrint handler that has no binding. Once it is bound,
    // generate fails on the missing principal data source.
    expectError([&] { report->generate(); }, QStringLiteral("semDono"));
    report->setHandler(QStringLiteral("semDono"), [](Report&) {});
    expectError([&] { report->generate(); }, QStringLiteral("principal"));
    // An unknown component name fails at setVisible itself.
    expectError([&] { report->setVisible(QStringLiteral("naoExiste"), false); },
                QStringLiteral("naoExiste"));
    expectError([] { readLayout("{ nao e json"); }, QStringLiteral("Layout inválido"));
    // Layout errors name the item by band and item name, e.g. det/b1 for an unknown type, or by
    // the item's own name when a dbText lacks its field.
    expectError(
        [] {
            readLayout(pageLayout(QStringLiteral(
                R"("detail": {"name": "det", "height": 5, "items": [{"type": "balao", "name": "b1"}]})")));
        },
        QStringLiteral("det/b1"));
    expectError(
        [] {
            readLayout(pageLayout(QStringLiteral(
                R"("detail": {"height": 5, "items": [{"type": "dbText", "name": "semCampo"}]})")));
        },
        QStringLiteral("semCampo"));
    // A missing layout file is named by its path.
    expectError([] { readLayoutFile(QStringLiteral("/nao/existe.json")); },
                QStringLiteral("/nao/existe.json"));
}

TEST(Drawing, ShapesAndPicturesLandWhereTheLayoutPutsThem) {
    auto report = reportFrom(pageLayout(QStringLiteral(R"(
  "title": {"height": 30, "items": [
      {"type": "shape", "fill": "#c9c9c9", "outline": false, "left": 10, "top": 0, "width": 20, "height": 10},
      {"type": "image", "name": "logo", "left": 40, "top": 0, "width": 30, "height": 20},
      {"type": "line", "left": 0, "top": 25, "width": 80, "height": 1},
      {"type": "shape", "fill": "#0000ff", "left": 0, "top": 27, "width": 5, "height": 3},
      {"type": "shape", "fill": "#00ff00", "color": "#ff0000", "weight": 3, "left": 0, "top": 26, "width": 5, "height": 3}]})")));
    // The title band still prints with an empty main source.
    TableSource none = numberedRows(0);
    report->setDataSource(QStringLiteral("principal"), &none);
    QImage red(2, 1, QImage::Format_RGB32);
    red.fill(Qt::red);
    report->setPicture(QStringLiteral("logo"), red);
    QTemporaryDir dir;
    const QStringList files = writePngs(*report->generate(), dir.path(), 254);  // 10 px per mm
    ASSERT_EQ(files.size(), 1);
    const QImage page(files[0]);
    // at() converts millimetres to pixels at 10 px per mm with rounding, e.g. (12.5, 47.5) becomes
    // (125, 475).
    auto at = [&](double xMm, double yMm) {
        return page.pixelColor(qRound(xMm * 10), qRound(yMm * 10));
    };
    // Page header 10 mm under a 10 mm margin: the title starts 20 mm down.
    EXPECT_EQ(at(30, 25), QColor(201, 201, 201));
    // Horizontal positions shift by 10 mm as well: the grey shape at left 10, width 20 covers 20
    // to 40 mm, so 30 is inside and 19 is outside.
    EXPECT_EQ(at(19, 25), QColor(Qt::white));
    EXPECT_EQ(at(52, 21), QColor(Qt::red));  // stretched over the whole box
    // The 30 × 20 mm image at left 40 covers 50 to 80 mm across and 20 to 40 mm down, so (78, 38)
    // is inside and 81 is past its edge.
    EXPECT_EQ(at(78, 38), QColor(Qt::red));
    EXPECT_EQ(at(81, 25), QColor(Qt::white));
    // The line at top 25 lies 45 mm down, and 46 mm is already clear.
    EXPECT_LT(at(50, 45).lightness(), 100);  // the 0.75 pt rule
    EXPECT_EQ(at(50, 46).lightness(), 255);
    // Later items paint over earlier ones, whatever their top; outlines take their colour.
    EXPECT_EQ(at(12.5, 47.5), QColor(Qt::green));
    EXPECT_EQ(at(12.5, 46), QColor(Qt::red));
    EXPECT_EQ(at(12.5, 49.7), QColor(Qt::blue));
}

}  // namespace

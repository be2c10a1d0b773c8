// "Exportar" of the income statement window: the export dialog writes the statement workbook
// (with the sheet "Mês a Mês" when the period spans more than one month) and the printed report.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "framework/U_RelatorioExportar.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/XlsxReader.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class ReportExport : public WindowTest {};

TEST_P(ReportExport, ExportarWritesTheStatementWorkbookAndThePrintedReportThroughTheDialog) {
    someMovement();
    const struct {
        QDate end;
        QStringList sheets;
    } cases[] = {
        {QDate(2024, 1, 31), {"Demonstrativo"}},
        {QDate(2024, 2, 29), {"Demonstrativo", "Mês a Mês"}},
    };
    ASSERT_TRUE(w().B_Exportar->isVisible());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        w().Edt_DataInicio->setDate(QDate(2024, 1, 1));
        w().Edt_DataFim->setDate(c.end);
        boxes.clear();
        QTemporaryDir dir;
        const QString book = dir.filePath("dre.xlsx"), pdf = dir.filePath("dre.pdf");
        bool seen = false;
        QTimer watcher;  // answers the dialog as a user does while it is shown modally
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TF_RelatorioExportar*>(QApplication::activeModalWidget());
            if (!dialog) return;
            watcher.stop();
            seen = true;
            boxes.answer(pui::MessageResult::No);  // no spreadsheet program opened afterwards
            dialog->caminho->setText(book);
            dialog->B_Localiza->click();
            dialog->cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
            dialog->caminho->setText(pdf);
            dialog->B_Localiza->click();
            dialog->reject();
        });
        watcher.start(10);
        click(w().B_Exportar);
        ASSERT_TRUE(seen);
        EXPECT_EQ(boxes.texts(),
                  (QStringList{"Exportação concluída! \nDeseja visualizar a planilha?",
                               "Relatório exportado com sucesso"}));
        EXPECT_EQ(testsupport::readXlsx(book).sheetNames(), c.sheets);
        const rpt::test::Printed printed = rpt::test::readPdf(pdf);
        ASSERT_EQ(printed.pageCount, 1);
        EXPECT_TRUE(printed.pages[0].contains(QStringLiteral("01/01/2024 a ") +
                                              c.end.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

DRE_INSTANTIATE_ENGINES(ReportExport);

}  // namespace
}  // namespace windowtest

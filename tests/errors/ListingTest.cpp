/*
 * Checks the inconsistency listing window TF_ProcessarContabilizacaoInconsistencia against rows in
 * the "contabilizacao" table: column titles and widths, row order, description truncation and the
 * count footer. It also checks the captions taken from the session company and the server date.
 * Finally it prints the report to a PDF and reads it back with pdftotext.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/reports/Report.h"
#include "platform/ui/DataGrid.h"
#include "tests/errors/ErrorsFixture.h"

namespace {

class ListingTest : public ErrorsTest {
protected:
    // Reads a cell's display text from the model behind the grid's view, as the user would see it.
    QString cell(TF_ProcessarContabilizacaoInconsistencia& listing, int row, int column) {
        QAbstractItemModel* model = listing.cxGrid1->view()->model();
        return model->index(row, column).data().toString();
    }
    // A description of 300 characters whose last words are "fim do texto".
    static QString longDescription() {
        // The closing phrase starts at index 288, past the first 250 characters the grid keeps.
        return QString(288, QLatin1Char('x')) + QStringLiteral(" fim do texto");
    }
};

// Rows are inserted out of order, with keys 12, 11, 13. The earlier date comes first, and within
// the later date "Nota Fiscal" sorts before "Título a Pagar", whatever the key or insertion order.
TEST_P(ListingTest, RowsByDateThenKindUnderTheirTitlesWithTheCountFooter) {
    const QDateTime march4(QDate(2024, 3, 4), QTime(9, 0)), march5(QDate(2024, 3, 5), QTime(9, 0));
    addInconsistency("contabilizacao", 1, march5, 12, "Título a Pagar", "TP 1", "b");
    addInconsistency("contabilizacao", 2, march5, 11, "Nota Fiscal", "NF 1", longDescription());
    addInconsistency("contabilizacao", 3, march4, 13, "Título a Pagar", "TP 2", "c");
    TF_ProcessarContabilizacaoInconsistencia listing;

    EXPECT_EQ(listing.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    QHeaderView* header = listing.cxGrid1->view()->horizontalHeader();
    const QStringList titles{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    // Widths are checked only for the first five columns; the Descrição column's width is not
    // fixed.
    const int widths[] = {76, 74, 69, 126, 146};
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(listing.cxGrid1->view()->model()->headerData(c, Qt::Horizontal).toString(),
                  titles[c]);
        if (c < 5) {
            EXPECT_EQ(header->sectionSize(c), widths[c]) << c;
        }
    }
    EXPECT_EQ(cell(listing, 0, 3), QStringLiteral("Título a Pagar"));  // 4 March first
    EXPECT_EQ(cell(listing, 1, 3), QStringLiteral("Nota Fiscal"));     // then by kind
    EXPECT_EQ(cell(listing, 2, 3), QStringLiteral("Título a Pagar"));
    // The second row is the "Nota Fiscal" one, whose company is 2.
    EXPECT_EQ(cell(listing, 1, 0), QStringLiteral("2"));
    // The grid cuts the description to 250 characters, so "fim do texto" is absent there.
    EXPECT_EQ(cell(listing, 1, 5), longDescription().left(250));
    EXPECT_EQ(listing.cxGrid1->footerText(), QStringLiteral("Total:3"));
}

TEST_P(ListingTest, CaptionsComeFromTheSessionCompanyAndTheServerDate) {
    // The clock is set close to the end of the day. The period caption must still be that server
    // date, running to itself.
    fixServerClock(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)));
    {
        TF_ProcessarContabilizacaoInconsistencia listing;
        EXPECT_EQ(listing.sPeriodoContabil, QStringLiteral("05/03/2024 a 05/03/2024"));
        // With no company set in the session, the caption is "<Todas>".
        EXPECT_EQ(listing.sEmpresaContabil, QStringLiteral("<Todas>"));
    }
    exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values (7, 'Loja Centro')");
    module->SetEmpresa(7);
    TF_ProcessarContabilizacaoInconsistencia listing;
    // The caption is the company's razao_social in upper case.
    EXPECT_EQ(listing.sEmpresaContabil, QStringLiteral("LOJA CENTRO"));
}

// The report is printed through the printer device, here into a file without the dialog.
TEST_P(ListingTest, PrintedReportShowsCaptionsAndTheWholeDescription) {
    fixServerClock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    addInconsistency("contabilizacao", 1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), 4501,
                     "Nota Fiscal de Entrada", "NF 4512", longDescription());
    TF_ProcessarContabilizacaoInconsistencia listing;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // Suppressing the dialog and naming an output file make the printer device write a PDF without
    // user input.
    listing.Relatorio->setShowPrintDialog(false);
    listing.Relatorio->setOutputFileName(pdf);
    listing.B_Imprime->click();
    EXPECT_EQ(listing.Relatorio->deviceType(), rpt::DeviceType::Printer);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext must finish within 30 seconds; -layout keeps the page layout and "-" sends the
    // text to stdout.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext separates pages with form feeds, so one form feed means one page.
    EXPECT_EQ(printed.count(QLatin1Char('\f')), 1) << "one page";
    // The printed report keeps the whole description, so "fim do texto" must appear, unlike in the
    // grid.
    for (const char* expected :
         {"Relação Inconsistências Contabilização", "Empresa: <Todas>",
          "Período: 05/03/2024 a 05/03/2024", "Nota Fiscal de Entrada", "NF 4512", "4501",
          "fim do texto", "Norva - Sistemas Corporativos - RB", "Emissão:", "Pag.:"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
}

DRE_INSTANTIATE_ENGINES(ListingTest);

}  // namespace

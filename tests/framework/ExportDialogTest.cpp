/*
 * Drives the export dialog as a live window. SetUp builds a TF_RelatorioExportar bound to the
 * fixture's query and report and shows it active. The helpers pick the format, type a path and
 * press B_Localiza, or answer the save file dialog from a zero-delay timer. Message boxes are
 * answered in advance through the fixture's messages object, and written files are checked in the
 * fixture's folder. TearDown destroys the dialog before the fixture's own teardown. The last test
 * opens the dialog through TF_Print_Form5 and watches for it as a modal window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "framework/C_Print_Form5.h"
#include "framework/U_RelatorioExportar.h"
#include "tests/framework/ExportFixture.h"
#include "tests/ui/ShowActive.h"

namespace {

using pui::MessageResult;

class ExportDialogTest : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        if (IsSkipped() || HasFailure()) return;
        dialog = std::make_unique<TF_RelatorioExportar>();
        dialog->Q_Registro = &query;
        dialog->ppRelatorio = report.get();
        showActive(dialog.get());
    }
    void TearDown() override {
        // The dialog goes first because it holds pointers to the fixture's query and report.
        dialog.reset();
        ExportFixture::TearDown();
    }
    void chooseFormat(const QString& text) { dialog->cxComboFormaExportar->setCurrentText(text); }
    void save(const QString& typedPath) {
        dialog->caminho->setText(typedPath);
        dialog->B_Localiza->click();
    }
    // Runs the save dialog and answers it with name typed in the dialog's folder, or cancels.
    void pickFile(const QString& name, bool accept = true) {
        dialog->SaveDialog1->setDirectory(dir.path());
        // The timer only fires once the file dialog's modal loop is running, because the click
        // below does not return until that dialog closes. That wait is also why capturing name and
        // accept by reference holds. A failing ASSERT_NE leaves only the lambda, not the test.
        QTimer::singleShot(0, dialog.get(), [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            if (!accept) return files->reject();
            files->selectFile(name);
            static_cast<QDialog*>(files)->accept();  // as the Save button does
        });
        dialog->b_arquivo->click();
    }

    std::unique_ptr<TF_RelatorioExportar> dialog;
};

TEST_P(ExportDialogTest, OpensOnExcelWithSaveInPlaceOfSearch) {
    EXPECT_EQ(dialog->windowTitle(), "Exportar");
    EXPECT_EQ(dialog->cxComboFormaExportar->currentText(), "Excel");
    EXPECT_EQ(dialog->B_Localiza->text(), "&Salvar");
    EXPECT_FALSE(dialog->b_detalhe->isVisible());
    EXPECT_FALSE(dialog->b_imprime->isVisible());
    EXPECT_FALSE(dialog->b_grafico->isVisible());
    ASSERT_NE(F_Print_Form5, nullptr);
    EXPECT_FALSE(F_Print_Form5->isVisible());
    // Destroying the export dialog also resets the global F_Print_Form5, which the next line
    // checks.
    dialog.reset();
    EXPECT_EQ(F_Print_Form5, nullptr);
}

TEST_P(ExportDialogTest, AnEmptyPathIsToldAndTheFocusGoesToIt) {
    dialog->cxComboFormaExportar->setFocus();
    save(QString());
    ASSERT_EQ(
        messages.texts(),
        QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
    EXPECT_EQ(messages.shown()[0].icon, pui::MessageIcon::Information);
    EXPECT_TRUE(dialog->caminho->hasFocus());
    EXPECT_TRUE(files().isEmpty());
}

// Eight cases write seven files, because the second case saves to the same rel.pdf as the first.
TEST_P(ExportDialogTest, ThePathEndsInTheChosenFormatsSuffixOnce) {
    const struct {
        const char* format;
        QString typed, written;
    } cases[] = {
        {"PDF", "rel", "rel.pdf"},
        {"PDF", "rel.pdf", "rel.pdf"},
        {"PDF", "REL.PDF", "REL.PDF"},
        {"PDF", "   ", "   .pdf"},  // blanks are a name
        // A path picked for one format and saved as the other takes the other's suffix.
        {"PDF", "outro.xlsx", "outro.pdf"},
        {"Excel", "planilha.pdf", "planilha.xlsx"},
        {"Excel", "PLANILHA.PDF", "PLANILHA.xlsx"},
        {"Excel", "sem_sufixo", "sem_sufixo"},
    };
    QDir::setCurrent(dir.path());  // the blanks name a file in the current folder
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        chooseFormat(c.format);
        const bool pdf = QByteArray(c.format) == "PDF";
        messages.clear();
        // PDF: replace what an earlier case wrote; Excel: do not view the new sheet.
        messages.answer(pdf ? MessageResult::Yes : MessageResult::No);
        // The blank name is typed as it is, so it resolves in the current folder set above. Every
        // other name is made a full path in the fixture's folder.
        save(c.typed == "   " ? c.typed : path(c.typed));
        // A PDF begins with "%PDF", and an xlsx, being a zip archive, with "PK".
        EXPECT_TRUE(contents(path(c.written)).startsWith(pdf ? "%PDF" : "PK"))
            << c.written.toStdString();
    }
    // rel.pdf and REL.PDF are two files here; no file has two suffixes.
    EXPECT_EQ(files().size(), 7);
}

TEST_P(ExportDialogTest, TheSaveDialogAddsTheExtensionOfTheChosenFormat) {
    // In the default Excel format the picked "rel" becomes rel.xlsx, and after switching to PDF it
    // becomes rel.pdf. A cancelled pick leaves the path as it was.
    pickFile("rel");
    EXPECT_EQ(dialog->caminho->text(), path("rel.xlsx"));
    chooseFormat("PDF");
    pickFile("rel");
    EXPECT_EQ(dialog->caminho->text(), path("rel.pdf"));
    pickFile("outro", false);
    EXPECT_EQ(dialog->caminho->text(), path("rel.pdf"));
}

TEST_P(ExportDialogTest, TwoExcelExportsSaveOneSheetAndTheDialogStaysOpen) {
    messages.answer(MessageResult::No);
    save(path("rel.xlsx"));
    messages.answer(MessageResult::No);
    save(path("rel.xlsx"));
    EXPECT_EQ(messages.texts(),
              QStringList(2, "Exportação concluída! \nDeseja visualizar a planilha?"));
    // The second save overwrites the first, leaving a workbook with the single sheet "Relatório".
    EXPECT_EQ(testsupport::readXlsx(path("rel.xlsx")).sheetNames(), QStringList{"Relatório"});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_P(ExportDialogTest, ATypedFormatThatIsNoItemExportsPdfAndExcelMatchesInAnyCase) {
    chooseFormat("Planilha");
    // "Planilha" matches no item, so the export falls back to PDF and the path gains ".pdf".
    save(path("rel"));
    EXPECT_TRUE(QFile::exists(path("rel.pdf")));
    chooseFormat("excel");
    messages.answer(MessageResult::No);
    save(path("rel"));
    // Lowercase "excel" selects Excel. The suffixless path stays as typed, as in the sem_sufixo
    // case.
    EXPECT_TRUE(contents(path("rel")).startsWith("PK"));
}

TEST_P(ExportDialogTest, EnterInThePathMovesOnWithoutExporting) {
    dialog->caminho->setFocus();
    dialog->caminho->setText(path("rel.xlsx"));
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(dialog->caminho->hasFocus());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(files().isEmpty());
}

TEST_P(ExportDialogTest, TheReportWindowOpensTheDialogWithItsArgumentsAndReleasesIt) {
    dialog.reset();
    TF_Print_Form5 window;
    bool seen = false;
    QTimer poll;  // the dialog's creation processes events: wait until it is shown modally
    // Polls every 10 ms because exportar_relatorio blocks inside the modal dialog. Once the dialog
    // shows, the poll checks the global pointer and the three arguments, then presses Escape to
    // close it. After the call returns, the global must be null again.
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        auto* shown = qobject_cast<TF_RelatorioExportar*>(QApplication::activeModalWidget());
        if (!shown) return;
        poll.stop();
        seen = shown == F_RelatorioExportar && shown->Q_Registro == &query &&
               shown->ppRelatorio == report.get() && shown->NumeroTotalColunas == 4;
        QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
    });
    poll.start(10);
    window.exportar_relatorio(&query, report.get(), 4);
    EXPECT_TRUE(seen);
    EXPECT_EQ(F_RelatorioExportar, nullptr);
}

DRE_INSTANTIATE_ENGINES(ExportDialogTest);

}  // namespace

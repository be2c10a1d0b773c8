/*
 * Sets up the export dialog on top of the consult form, turning its search button into a save
 * button and hiding the detail and print buttons. The file button picks a path through a save
 * dialog; the save button checks that a path was given, then hands the export, by the chosen
 * format, to a print form that FormCreate creates and FormDestroy frees. The caller fills the
 * query, report and spreadsheet writer before exec.
 */
#include "framework/U_RelatorioExportar.h"

#include <QToolButton>
#include <stdexcept>

#include "framework/C_Print_Form5.h"
#include "framework/LookupGlyph.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;
TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {
const QString kExcelSuffix = QStringLiteral("xlsx");
const QString kPdfSuffix = QStringLiteral("pdf");
}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
    Ui::F_RelatorioExportar::setupUi(this);
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();
    b_arquivo->setIcon(lookupGlyph());
    b_arquivo->setIconSize(QSize(12, 12));

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // The dialog asks nothing about an existing file; the PDF export asks before writing.
    SaveDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    SaveDialog1->setDefaultSuffix(kExcelSuffix);

    pui::connectGuarded(b_arquivo, &QToolButton::clicked, this,
                        [this] { b_arquivoClick(b_arquivo); });
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    pui::guarded(this, [this] { FormDestroy(this); });
    if (::F_RelatorioExportar == this) ::F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::FormCreate(QObject* sender) {
    TF_Consult_Form5::FormCreate(sender);
    printForm_ = std::make_unique<TF_Print_Form5>();
    printForm_->Create();  // never shown: its creation handler runs now
    F_Print_Form5 = printForm_.get();
}

void TF_RelatorioExportar::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* sender) {
    TF_Consult_Form5::FormDestroy(sender);
    // The module-wide reference is cleared only while it still names this dialog's print form.
    if (F_Print_Form5 == printForm_.get()) F_Print_Form5 = nullptr;
    printForm_.reset();
}

// Index of the first item whose text equals the current text, case aside; 0 is read as the
// spreadsheet format, any other index as PDF.
int TF_RelatorioExportar::formatIndex() const {
    return cxComboFormaExportar->findText(cxComboFormaExportar->currentText(),
                                          Qt::MatchFixedString);
}

// For PDF, "rel" becomes "rel.pdf"; for the spreadsheet, "rel" stays "rel" and "REL.XLSX" is kept
// as typed.
QString TF_RelatorioExportar::exportFilePath(const QString& typed, bool pdf) {
    const QString wanted = u'.' + (pdf ? kPdfSuffix : kExcelSuffix);
    const QString other = u'.' + (pdf ? kExcelSuffix : kPdfSuffix);
    if (typed.endsWith(wanted, Qt::CaseInsensitive)) return typed;
    // A name picked for one format and then saved as the other takes the other's suffix
    // (rel.xlsx saved as PDF is rel.pdf, not rel.xlsx.pdf).
    if (typed.endsWith(other, Qt::CaseInsensitive)) return typed.chopped(other.size()) + wanted;
    return pdf ? typed + wanted : typed;
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    // A name typed without an extension gets the one of the format chosen.
    SaveDialog1->setDefaultSuffix(formatIndex() == 0 ? kExcelSuffix : kPdfSuffix);
    // A cancelled dialog leaves the path box as it was.
    if (SaveDialog1->exec() != QDialog::Accepted) return;
    const QStringList files = SaveDialog1->selectedFiles();
    if (!files.isEmpty()) caminho->setText(files.first());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    if (caminho->text().isEmpty()) {
        pui::showMessage(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por "
                                        "favor, verifique!"),
                         pui::MessageIcon::Information);
        caminho->setFocus();
        return;
    }
    // The spreadsheet route prefers the caller's writer and falls back to the query export.
    if (formatIndex() != 0) {
        if (!ppRelatorio) throw std::logic_error("the export dialog was given no report");
        F_Print_Form5->exportar_pdf(*ppRelatorio, exportFilePath(caminho->text(), true));
    } else if (EscreveExcel) {
        const QString path = exportFilePath(caminho->text(), false);
        F_Print_Form5->exportar_planilha(path, [&] { EscreveExcel(path); });
    } else {
        if (!Q_Registro) throw std::logic_error("the export dialog was given no query");
        F_Print_Form5->exportar_excel2(*Q_Registro, exportFilePath(caminho->text(), false));
    }
}

// The services that the report window base offers report windows: the preview call and the
// exports to workbooks and PDF files, with the opening of a saved workbook on the desktop.

#include <QFileInfo>
#include <QLocale>

#include "framework/C_Print_Form5.h"
#include "framework/DesktopLauncher.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/db/Query.h"
#include "platform/reports/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/xlsx/QuerySheet.h"
#include "platform/xlsx/Workbook.h"

namespace {

// Whether the file may be written: true when there is none, else the user's answer.
bool mayReplace(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return pui::showMessage(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o "
                                           "arquivo existente?"),
                            pui::MessageIcon::Warning,
                            pui::MessageButtons::YesNo) == pui::MessageResult::Yes;
}

// The window shows the wait cursor while alive, and the default one again on every exit.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* window) : window_(window) { window_->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { window_->unsetCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* window_;
};

// A field's value into a cell as a spreadsheet fed by automation takes it: numbers and dates as
// such, and a text that reads as a number (without group separators) or as a date under the
// module's formats as that number or date; any other text as text. A null field leaves the cell
// empty.
void writeConverted(xlsx::Sheet& sheet, int row, int column, const pdb::Field& field,
                    const QString& text) {
    if (field.isNull()) return;
    switch (field.type()) {
        case pdb::FieldType::Float:
        case pdb::FieldType::Integer:
            sheet.writeNumber(row, column, field.asFloat());
            return;
        case pdb::FieldType::Date:
        case pdb::FieldType::DateTime:
            sheet.writeDateTime(row, column, field.asDateTime());
            return;
        default:
            break;
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    const double number = locale.toDouble(text.trimmed(), &isNumber);
    if (isNumber) return sheet.writeNumber(row, column, number);
    const QDate date = pui::textToDate(text);
    if (date.isValid()) return sheet.writeDateTime(row, column, QDateTime(date, QTime(0, 0)));
    sheet.writeText(row, column, text);
}

// The text a field shows: numbers under the module's regional separators.
QString shownText(const pdb::Field& field) {
    if (field.isNull()) return QString();
    if (field.type() == pdb::FieldType::Float) return QLocale().toString(field.asFloat(), 'g', 15);
    return field.asString();
}

}  // namespace

void TF_Print_Form5::Preview(QObject*, rpt::Report& report) {
    // The preview lives for this showing only, also when showing fails.
    const std::unique_ptr<TF_Preview> preview = std::make_unique<TF_Preview>(this);
    F_Preview = preview.get();
    preview->Execute(report);
}

void TF_Print_Form5::exportar_excel(pdb::Query& Q_Registro, const QString& caminho,
                                    qint32 NumeroTotalColunas) {
    if (!mayReplace(caminho)) return;
    xlsx::Workbook book(caminho);
    xlsx::Sheet& sheet = book.addSheet(QStringLiteral("Plan1"));
    const int columns = NumeroTotalColunas == 0 ? Q_Registro.fieldCount() : NumeroTotalColunas;
    Q_Registro.first();
    {
        WaitCursor wait(this);
        for (int j = 1; !Q_Registro.eof(); ++j, Q_Registro.next()) {
            // The header comes with the first row, whole before it: the sheet is written row by
            // row. Each column's width grows with its name, then with its values.
            for (int i = 0; j == 1 && i < columns; ++i) {
                const QString name = Q_Registro.field(i).name();  // fails past the last field
                if (sheet.columnWidth(i) < name.size()) sheet.setColumnWidth(i, name.size() + 3);
                sheet.writeText(0, i, name);
            }
            for (int i = 0; i < columns; ++i) {
                const pdb::Field field = Q_Registro.field(i);
                const QString text = shownText(field);
                if (!field.isNull() && sheet.columnWidth(i) < text.size())
                    sheet.setColumnWidth(i, text.size() + 10);
                writeConverted(sheet, j, i, field, text);
            }
        }
    }
    book.save();
    pui::showMessage(QStringLiteral("Relatório exportado com sucesso"),
                     pui::MessageIcon::Information);
}

void TF_Print_Form5::exportar_excel2(pdb::Query& Q_Registro, const QString& caminho) {
    exportar_planilha(caminho, [&] {
        // A new workbook for every export: the file holds this export's sheet and nothing else.
        XLS_ = std::make_unique<xlsx::Workbook>(caminho);
        xlsx::writeQueryRows(Q_Registro, XLS_->addSheet(QStringLiteral("Relatório")));
        XLS_->save();
    });
}

void TF_Print_Form5::exportar_planilha(const QString& caminho, const std::function<void()>& write) {
    try {
        write();
    } catch (...) {
        // The installation hint stays; the second line says what really went wrong.
        pui::showMessage(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta "
                                        "instalado o programa: Office ou OpenOffice.\n") +
                             pui::Application::errorText(std::current_exception()),
                         pui::MessageIcon::Information);
        return;
    }
    if (pui::showMessage(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                         pui::MessageIcon::Question, pui::MessageButtons::YesNo,
                         QStringLiteral(".:: Processo Concluído ::.")) == pui::MessageResult::Yes)
        abrir_planilha(caminho);
}

void TF_Print_Form5::exportar_pdf(rpt::Report& ppRelatorio, const QString& caminho) {
    if (!mayReplace(caminho)) return;
    ppRelatorio.setDeviceType(rpt::DeviceType::PdfFile);
    ppRelatorio.setOutputFileName(caminho);
    ppRelatorio.setShowPrintDialog(false);
    ppRelatorio.print();
    pui::showMessage(QStringLiteral("Relatório exportado com sucesso"),
                     pui::MessageIcon::Information);
}

void TF_Print_Form5::exportar_relatorio(pdb::Query* Q_Registro, rpt::Report* ppRelatorio,
                                        qint32 NumeroTotalColunas,
                                        const std::function<void(const QString&)>& escreveExcel) {
    const std::unique_ptr<TF_RelatorioExportar> dialog =
        std::make_unique<TF_RelatorioExportar>(this);
    dialog->Create();
    F_RelatorioExportar = dialog.get();
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->EscreveExcel = escreveExcel;
    dialog->exec();
}

void TF_Print_Form5::abrir_planilha(const QString& caminho) {
    if (abrir_excel(caminho) || abrir_openoffice(caminho)) return;
    pui::showMessage(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                    "Verifique se algum destes softwares estão instalado!"),
                     pui::MessageIcon::Warning, pui::MessageButtons::Ok,
                     QStringLiteral(".:: Advertência ::."));
}

bool TF_Print_Form5::abrir_excel(const QString& caminho) {
    return launchOnDesktop({DesktopLaunch::Kind::DefaultApplication, caminho, {}});
}

bool TF_Print_Form5::abrir_openoffice(const QString& caminho) {
    // "file:///" and the path with forward slashes; an absolute path brings its own first slash.
    QString path = caminho;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/')) path.remove(0, 1);
    const QString address = QStringLiteral("file:///") + path;
    for (const QString& program : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
        if (launchOnDesktop({DesktopLaunch::Kind::Program, program, {"--calc", address}}))
            return true;
    return false;
}

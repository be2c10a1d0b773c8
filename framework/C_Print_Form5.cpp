/*
 * Builds the report parameter window directly on QDialog: a fixed-size dialog with styled tool bar
 * buttons and a translator holding its texts in three languages. FormCreate runs once, from
 * Create() or the first Polish event. It stores the derived window's virtual view and print
 * handlers and connects both buttons through runReportHandler, which leaves the focused field
 * first and refuses a second click while a report runs. The dialog ignores Esc, so only the exit
 * button closes the window.
 */
#include "framework/C_Print_Form5.h"

#include <QKeyEvent>
#include <QPrintDialog>
#include <QShowEvent>
#include <QToolButton>
#include <utility>

#include "framework/EnterRule.h"
#include "framework/SpeedButtons.h"
#include "platform/reports/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/Language.h"
#include "platform/ui/SilentAbort.h"
#include "platform/xlsx/Workbook.h"

namespace {

// Each entry names a control (empty for the window itself), one of its properties, and that
// property's Portuguese, Spanish and English texts, in that order.
QList<pui::Translation> printFormTexts() {
    auto t = [](const char* control, const char* property, const char* pt, const char* es,
                const char* en) {
        return pui::Translation{
            QString::fromUtf8(control),
            QString::fromUtf8(property),
            {QString::fromUtf8(pt), QString::fromUtf8(es), QString::fromUtf8(en)}};
    };
    return {
        t("", "windowTitle", "Relatorio", "Reporte", "Report"),
        t("B_Visualiza", "text", "&Visualiza", "&Ver", "&View"),
        t("B_Imprime", "text", "&Imprime", "&Imprime", "&Print"),
        t("B_Envia", "text", "&Envia", "&Envia", "&Send"),
        t("B_Sair", "text", "&Sair", "&Salir", "E&xit"),
        t("B_Visualiza", "toolTip", "Exibir o relatório em vídeo", "Vea el informe en video",
          "View the report on video"),
        t("B_Imprime", "toolTip", "Imprimir o relatório", "Imprimir el informe",
          "Print the report"),
        t("B_Envia", "toolTip", "Enviar E-mail", "Enviar correo", "Send E-mail"),
        t("B_Sair", "toolTip", "Fechar a janela", "Cierre la ventana", "Close the window"),
    };
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent) {
    rpt::installPrinter();  // the module's windows print on the printer
    Ui::F_Print_Form5::setupUi(this);
    setFixedSize(size());  // single border
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    styleSpeedButtons(ToolBar1);
    siLang_F_Print_Form5 = new pui::Translator(this, printFormTexts());

    pui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    new pui::KeyPreview(this, [this](QObject* sender, int& key) { FormKeyPress(sender, key); });
}

void TF_Print_Form5::Create() {
    if (std::exchange(created_, true)) return;
    FormCreate(this);
}

bool TF_Print_Form5::event(QEvent* event) {
    // If the creator has not called Create, the first Polish event does; created_ lets every later
    // polish pass straight to QDialog.
    if (event->type() == QEvent::Polish && !created_) pui::guarded(this, [this] { Create(); });
    return QDialog::event(event);
}

TF_Print_Form5::~TF_Print_Form5() = default;

QPrintDialog* TF_Print_Form5::PrintDialog1() {
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(this);
        // The page range option lets the user print only some pages.
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange);
    }
    return printDialog_;
}

void TF_Print_Form5::FormCreate(QObject*) {
    pui::Application::instance().processMessages();
    // The report handlers are the (virtual) click handlers of the layout; keep them and put the
    // guard in front of both buttons.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    pui::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                        [this] { ControleVisualizaClick(B_Visualiza); });
    pui::connectGuarded(B_Imprime, &QToolButton::clicked, this,
                        [this] { ControleImprimeClick(B_Imprime); });
    BotaoClicado = false;
}

void TF_Print_Form5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) pui::guarded(this, [this] { FormShow(this); });
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Returning before QDialog::keyPressEvent keeps Esc from rejecting the dialog, and ignore
        // marks the key as unhandled.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Print_Form5::ControleVisualizaClick(QObject* sender) {
    runReportHandler(sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ControleImprimeClick(QObject* sender) {
    runReportHandler(sender, EventoImprimeFilho);
}

void TF_Print_Form5::runReportHandler(QObject* sender, const ClickHandler& handler) {
    pui::setActiveControlNone(this);  // the field's exit check runs before the report
    // A click that arrives while a handler is still running is aborted silently and does not start
    // a second report.
    if (BotaoClicado) pui::abortSilently();
    BotaoClicado = true;
    // A destructor clears the flag, so an exception from the handler does not leave both buttons
    // refused for good.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{BotaoClicado};
    // A ClickHandler that was never set is skipped.
    if (handler) handler(sender);
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, int& key) {
    applyEnterRule(this, key);
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*) {
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*) {
    // The dialog is made on first use and then reused, so the settings chosen last time carry over
    // to the next print.
    PrintDialog1()->exec();
}

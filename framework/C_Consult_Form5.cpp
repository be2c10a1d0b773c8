#include "framework/C_Consult_Form5.h"

#include <QPrintDialog>
#include <QToolButton>

#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    Ui::F_Consult_Form5::setupUi(this);
    for (QWidget* control : {static_cast<QWidget*>(ToolButton1), static_cast<QWidget*>(B_Localiza),
                             static_cast<QWidget*>(b_detalhe), static_cast<QWidget*>(b_imprime),
                             static_cast<QWidget*>(b_grafico)})
        addToToolBar(control);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    pui::connectGuarded(B_Localiza, &QToolButton::clicked, this,
                        [this] { B_LocalizaClick(B_Localiza); });
}

QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!printDialog_) printDialog_ = new QPrintDialog(this);
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    pui::setActiveControlNone(this);
}

void TF_Consult_Form5::CliqueTitulo(pui::DataGrid*, int) {}

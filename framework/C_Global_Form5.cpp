/*
 * Builds the root window: it installs the report printer, sets up the tool bar layout, fixes the
 * window at its designed size, applies the small pixel font and white captions, and fits the texts
 * to their controls.
 */
#include "framework/C_Global_Form5.h"

#include <QToolButton>

#include "framework/SpeedButtons.h"
#include "platform/reports/Printer.h"
#include "platform/ui/TextFit.h"

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
    rpt::installPrinter();  // the module's windows print on the printer
    Ui::F_Global_Form5::setupUi(this);
    setFixedSize(size());  // single border: not resizable
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    pui::fitTextsToControls(this);
}

void TF_Global_Form5::addToToolBar(QWidget* control) {
    insertIntoToolBar(control);
    pui::fitTextsToControls(this);
}

void TF_Global_Form5::insertIntoToolBar(QWidget* control) {
    // count() - 1 puts the control in front of the layout's last item, so that item stays at the
    // end.
    ToolBar1Layout->insertWidget(ToolBar1Layout->count() - 1, control);
    if (auto* button = qobject_cast<QToolButton*>(control)) styleSpeedButton(button);
}

/*
 * Gives one tool button, or every tool button found under a tool bar, the framework's tool bar
 * look.
 */
#include "framework/SpeedButtons.h"

#include <QToolButton>

void styleSpeedButton(QToolButton* button) {
    button->setFixedSize(65, 26);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
}

void styleSpeedButtons(QWidget* toolBar) {
    // findChildren searches recursively by default, so buttons inside nested child widgets of the
    // tool bar are styled too.
    for (QToolButton* button : toolBar->findChildren<QToolButton*>()) styleSpeedButton(button);
}

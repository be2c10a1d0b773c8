#pragma once
// The look of the tool bar buttons of every framework window: 65 x 26, flat, navy bold caption
// laid out for a picture above it, never taking the focus (so a click leaves the focus where
// the user was typing).

class QWidget;
class QToolButton;

void styleSpeedButton(QToolButton* button);
// Styles every tool button inside toolBar.
void styleSpeedButtons(QWidget* toolBar);

#pragma once
// Controls whose caption or items do not fit at the platform's fonts (the layouts were drawn for
// narrower ones) grow to fit them. A control keeps its position (a right-aligned caption keeps
// its right edge), pushes the controls to its right on the same row along, and its container
// and window grow where they must; no size ever shrinks below the layout's.

#include <QList>
#include <QString>

class QWidget;

namespace pui {

struct ClippedText {
    QWidget* control;
    QString text;
    int needed;  // pixels the text takes
    int room;    // pixels the control gives it
};

// The captions, button texts and list items of window's visible controls that are wider than
// the room their control gives them.
QList<ClippedText> clippedTexts(QWidget* window);

// Grows what clippedTexts finds, as above. Safe to call again (after a change of language).
void fitTextsToControls(QWidget* window);

}  // namespace pui

#pragma once
// Focus rules of the module's windows: a control's exit handler runs when it loses the focus to
// another control of its window or to none, never because its window lost the activation (a
// modal message box, a popup, another window).

#include <QFocusEvent>
#include <functional>

class QWidget;

namespace pui {

// True for a focus loss that counts as leaving the control.
inline bool isExitFocusOut(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

// Runs handler (through the guard) when control is left. A control with a signal exited() (one
// that checks itself on exit, like the numeric edit) is bound to that signal instead.
void onExit(QWidget* control, std::function<void()> handler);

// The window's active control becomes none: the focused control is left and its exit handler
// runs now. What the handler throws (a check's stop) is thrown on from here, so that the action
// that took the focus stops with it.
void setActiveControlNone(QWidget* window);

// Moves the focus to the next control of window in tab order, wrapping after the last.
void focusNextControl(QWidget* window);

}  // namespace pui

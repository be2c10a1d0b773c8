/*
 * Previews key presses through an application-wide event filter. It picks out the first delivery
 * of each character key to the window's focused control, hands its code to the handler through the
 * guard, and drops the key when the handler cleared it.
 */
#include "platform/ui/KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/Guard.h"

namespace pui {

KeyPreview::KeyPreview(QWidget* window, KeyPressHandler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_) return false;
    // Only the first receiver: an ignored key travelling up to the parents is the same key.
    QWidget* focused = window_->focusWidget();
    if (target != (focused ? focused : window_)) return false;

    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = 0;
    // Keys without text, such as arrows or function keys, are not previewed.
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
        key = 13;
    else if (!keyEvent->text().isEmpty())
        key = keyEvent->text().at(0).unicode();
    else
        return false;

    const int original = key;
    guarded(window_, [&] { handler_(target, key); });
    // Only a cleared key is consumed; changing it to another code does not change what the control
    // receives.
    return key == 0 && original != 0;
}

}  // namespace pui

#include "platform/ui/Focus.h"

#include <QEvent>
#include <QWidget>

#include "platform/ui/Guard.h"

namespace pui {
namespace {

class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* control, std::function<void()> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && !running_ &&
            isExitFocusOut(static_cast<QFocusEvent*>(event))) {
            // A focus change caused by the handler itself (its own box, a refocus) must not
            // run it a second time.
            running_ = true;
            guarded(watched, handler_);
            running_ = false;
        }
        return false;
    }

private:
    std::function<void()> handler_;
    bool running_ = false;
};

// Runs the handler of a control that reports its own exit through a signal exited().
class ExitSignalRelay : public QObject {
    Q_OBJECT
public:
    ExitSignalRelay(QWidget* control, std::function<void()> handler)
        : QObject(control), control_(control), handler_(std::move(handler)) {}

public slots:
    void relay() { guarded(control_, handler_); }

private:
    QWidget* control_;
    std::function<void()> handler_;
};

bool hasExitedSignal(const QWidget* control) {
    return control->metaObject()->indexOfSignal("exited()") >= 0;
}

bool acceptsTab(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

}  // namespace

void onExit(QWidget* control, std::function<void()> handler) {
    if (hasExitedSignal(control)) {
        auto* relay = new ExitSignalRelay(control, std::move(handler));
        QObject::connect(control, SIGNAL(exited()), relay, SLOT(relay()));
        return;
    }
    new ExitFilter(control, std::move(handler));
}

void setActiveControlNone(QWidget* window) {
    if (QWidget* focused = window->focusWidget()) focused->clearFocus();
}

void focusNextControl(QWidget* window) {
    QWidget* start = window->focusWidget() ? window->focusWidget() : window;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() == window && w != window && acceptsTab(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace pui

#include "Focus.moc"

#include "platform/ui/Focus.h"

#include <QEvent>
#include <QWidget>
#include <exception>
#include <utility>

#include "platform/ui/Guard.h"

namespace pui {
namespace {

// While setActiveControlNone takes the focus away, the exit handler's failure (a check's stop)
// belongs to whoever took it: it is kept here and raised again there.
std::exception_ptr* exitFailure = nullptr;

void runExitHandler(QObject* control, const std::function<void()>& handler) {
    if (!exitFailure) {
        guarded(control, handler);
        return;
    }
    try {
        handler();
    } catch (...) {
        *exitFailure = std::current_exception();
    }
}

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
            runExitHandler(watched, handler_);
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
    void relay() { runExitHandler(control_, handler_); }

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
    QWidget* focused = window->focusWidget();
    if (!focused) return;
    std::exception_ptr failure;
    std::exception_ptr* outer = std::exchange(exitFailure, &failure);
    focused->clearFocus();
    exitFailure = outer;
    if (failure) std::rethrow_exception(failure);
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

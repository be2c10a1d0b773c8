#pragma once
// The module's application object. The process's QApplication belongs to the host; this object
// only owns the module's windows, routes exceptions that escape event handlers, and lets handlers
// process pending events.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

class QObject;

namespace pui {

// Receives an exception that escaped an event handler; sender is the object whose event ran.
using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

class Application {
public:
    static Application& instance();

    // Creates a QApplication when the process has none (a host without Qt, a test); it lives
    // until the process ends.
    static void ensureQtApplication();

    // None until set. An empty function puts the default handling back.
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
    bool hasExceptionHandler() const { return bool(handler_); }

    // Routes an escaped exception: a silent abort is dropped, anything else goes to the
    // installed handler or, without one, to the default message box. Never throws.
    void handleException(QObject* sender, std::exception_ptr error) noexcept;

    // The default handling: the error's text in a plain error message box.
    static void showException(std::exception_ptr error);

    // The text of any exception: what() for standard ones, a fixed text otherwise.
    static QString errorText(std::exception_ptr error);

    void processMessages();

    // Windows the module keeps alive on its own (non-modal ones); freed by releaseWindows().
    void adoptWindow(QWidget* window);
    QList<QWidget*> windows() const;
    void releaseWindows();

private:
    Application() = default;
    ExceptionHandler handler_;
    QList<QPointer<QWidget>> windows_;
};

}  // namespace pui

#include "platform/ui/Application.h"

#include <QApplication>

#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

namespace pui {

Application& Application::instance() {
    static Application app;
    return app;
}

void Application::ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    // The application keeps references to argc and argv; they live on the heap with it, as the
    // code that creates it may be unloaded while the application stays.
    auto* argc = new int(1);
    auto** argv = new char* [2] { qstrdup("dre"), nullptr };
    new QApplication(*argc, argv);  // intentionally kept for the life of the process
}

QString Application::errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void Application::showException(std::exception_ptr error) {
    showMessage(errorText(error), MessageIcon::Error);
}

void Application::handleException(QObject* sender, std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const SilentAbort&) {
            return;
        } catch (...) {
        }
        if (handler_) {
            try {
                handler_(sender, error);
                return;
            } catch (const SilentAbort&) {
                return;
            } catch (...) {
                // The handler itself failed: the user must still learn of both errors.
                showMessage(
                    errorText(error) + QStringLiteral("\n\n") + errorText(std::current_exception()),
                    MessageIcon::Error);
                return;
            }
        }
        showException(error);
    } catch (...) {
        // Nothing may leave here: Qt would end the event loop.
    }
}

void Application::processMessages() {
    QCoreApplication::processEvents();
}

void Application::adoptWindow(QWidget* window) {
    if (window && !windows_.contains(window)) windows_.append(window);
}

QList<QWidget*> Application::windows() const {
    QList<QWidget*> alive;
    for (const auto& w : windows_)
        if (w) alive.append(w.data());
    return alive;
}

void Application::releaseWindows() {
    const auto alive = windows();
    windows_.clear();
    for (QWidget* w : alive) delete w;
}

}  // namespace pui

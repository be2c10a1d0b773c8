#pragma once
// The one wrapper around every event handler: whatever escapes goes to the application object,
// so Qt never sees an exception (one leaving a slot inside exec() would end the event loop).

#include <QObject>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/ui/Application.h"

namespace pui {

// Runs handler; an escaping exception is handed to the application object. Returns false when
// the handler did not complete.
template <class F>
bool guarded(QObject* sender, F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        Application::instance().handleException(sender, std::current_exception());
        return false;
    }
}

// Connects a signal to a handler that runs through the guard; the signal's arguments are passed
// on when the handler takes them. The connection ends with context.
template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, F handler) {
    return QObject::connect(sender, signal, context,
                            [sender, handler = std::move(handler)](auto&&... args) mutable {
                                guarded(sender, [&] {
                                    if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                                        handler(args...);
                                    else
                                        handler();  // a handler may ignore the arguments
                                });
                            });
}

}  // namespace pui

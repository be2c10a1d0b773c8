#pragma once
// The silent abort: an exception that ends a handler without a message. A check that has already
// shown its own message box throws it; every handler wrapper swallows it.

#include <exception>

namespace pui {

class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() {
    throw SilentAbort();
}

}  // namespace pui

#include "platform/db/PgCancel.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace pdb {

namespace {

// Lock-free slots: a signal handler may run at any moment on any thread.
std::array<std::atomic<PGcancel*>, 64> slots{};

void cancelAndExit(int signal) {
    for (auto& slot : slots) {
        PGcancel* cancel = slot.load();
        if (!cancel) continue;
        char error[256];
        PQcancel(cancel, error, sizeof error);
    }
    _exit(128 + signal);
}

}  // namespace

int registerCancel(PGcancel* cancel) {
    if (!cancel) return -1;
    for (int i = 0; i < int(slots.size()); ++i) {
        PGcancel* empty = nullptr;
        if (slots[size_t(i)].compare_exchange_strong(empty, cancel)) return i;
    }
    PQfreeCancel(cancel);
    return -1;
}

void unregisterCancel(int slot) {
    if (slot < 0) return;
    if (PGcancel* cancel = slots[size_t(slot)].exchange(nullptr)) PQfreeCancel(cancel);
}

void cancelStatementsOnSignals() {
    struct sigaction action {};
    action.sa_handler = cancelAndExit;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace pdb

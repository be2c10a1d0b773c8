/*
 * Keeps a fixed table of temporary paths that a SIGINT or SIGTERM handler removes before it passes
 * the signal on. registerTemporary copies a path into the first free slot of 64 and installs the
 * handlers on its first call. releaseTemporary empties a slot again. The handler reads the slots
 * through atomics and removes a file, or a folder's entries and then the folder, using raw system
 * calls only.
 */
#include "platform/output/TemporaryCleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace pout {
namespace {

// A slot is free while path is null. The string it points to is allocated by registerTemporary and
// freed by releaseTemporary.
struct Slot {
    std::atomic<char*> path{nullptr};
    std::atomic<bool> folder{false};
};
std::array<Slot, 64> registered;

// Filled by install() and read by onSignal() to hand the signal on.
struct sigaction previousInt {
}, previousTerm{};
std::once_flag installed;

// Follows the kernel's getdents64 record layout. Each record is d_reclen bytes long, and its name
// is null-terminated.
struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// Removes the files of a folder and the folder, with system calls only.
void removeFolder(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(LinuxDirent64) char buffer[4096];
        for (;;) {
            // Read with the raw system call because the handler may make system calls only. The
            // loop ends when the call returns 0 at the end of the folder or -1 on error.
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + at);
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                    ::unlinkat(fd, name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

void onSignal(int signal) {
    for (Slot& slot : registered) {
        const char* path = slot.path.load();
        if (!path) continue;
        if (slot.folder.load())
            removeFolder(path);
        else
            ::unlink(path);
    }
    // A plain previous handler is called in place of the default action. An ignored signal leaves
    // the process running. Otherwise the default action is restored and the signal raised again,
    // so the process ends as the signal would have ended it.
    const struct sigaction& previous = signal == SIGINT ? previousInt : previousTerm;
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    if (previous.sa_handler == SIG_IGN) return;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void install() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    // Both signals are blocked while the handler runs, so a second one cannot interrupt the walk
    // over the slots.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

}  // namespace

int registerTemporary(const QString& path, bool folder) {
    // Handlers installed later (database statement cancelling) are chained to at most once:
    // ours goes in on the first temporary and stays.
    std::call_once(installed, install);
    const QByteArray encoded = QFile::encodeName(path);
    char* copy = new char[size_t(encoded.size()) + 1];
    std::memcpy(copy, encoded.constData(), size_t(encoded.size()) + 1);
    for (int i = 0; i < int(registered.size()); ++i) {
        char* empty = nullptr;
        // The slot is claimed only if it is still empty, so two registrations never share a slot.
        if (registered[size_t(i)].path.compare_exchange_strong(empty, copy)) {
            registered[size_t(i)].folder.store(folder);
            return i;
        }
    }
    delete[] copy;
    return -1;
}

void releaseTemporary(int slot) {
    if (slot < 0) return;
    // The slot is cleared before its string is freed.
    delete[] registered[size_t(slot)].path.exchange(nullptr);
}

}  // namespace pout

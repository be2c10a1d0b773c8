#pragma once
// Makes file writes of this process fail as on a full disk while alive (a file size limit, which
// holds for root too; the signal it raises is ignored so that the write returns an error).

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class DiskFull {
public:
    explicit DiskFull(rlim_t bytes = 1024) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace testsupport

#pragma once

// Lowers the largest file this process may write (RLIMIT_FSIZE, like `ulimit -f`) for the length
// of a test, with SIGXFSZ ignored so that a write beyond it fails with EFBIG instead of ending
// the process. The limit holds for root too, so this stands in for a full disk everywhere.

#include <signal.h>
#include <sys/resource.h>

class FileSizeLimit {
 public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = old_.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, old_.rlim_max);
        usable_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Usable() const { return usable_; }

 private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
    bool usable_ = false;
};

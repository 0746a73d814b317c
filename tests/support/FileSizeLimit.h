#pragma once

#include <csignal>
#include <sys/resource.h>

namespace TestSupport {

// Makes every file write past `bytes` fail (EFBIG), as a full disk would, for as long as it
// lives. Works for root too, whom permissions do not stop. The limit is the process's; each test
// runs in a process of its own, and this puts the old limit back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the program
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int) = SIG_DFL;
};

} // namespace TestSupport

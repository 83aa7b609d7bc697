// While one lives, every file write of this process fails at its first byte (the limit on file size is
// set to 0), as on a full disk: for tests of what a failed store does. Reads are not affected.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace engine::test {

class FailingFileWrites {
public:
    FailingFileWrites() {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of ending the process
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FailingFileWrites() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FailingFileWrites(const FailingFileWrites&) = delete;
    FailingFileWrites& operator=(const FailingFileWrites&) = delete;

private:
    rlimit old_{};
};

} // namespace engine::test

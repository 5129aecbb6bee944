#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process can grow past `bytes`: a write beyond fails
// with EFBIG, the way a full disk stops a write part-way. The program ignores SIGXFSZ
// for the same reason, so the test does too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return m_set; }

private:
    struct rlimit m_old {};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

// Runs `action` under the limit.
template <typename Action> void withFileSizeLimit(rlim_t bytes, Action action) {
    const FileSizeLimit limit(bytes);
    action();
}

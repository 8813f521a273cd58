#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, this process may write no file beyond `bytes` bytes, as a
// quota on the disk would allow, also for the superuser: a write that goes
// past the limit takes what fits and returns that short count without an
// error, and the next write fails with "File too large". The signal the
// system sends then is ignored, so that the write fails instead of ending
// the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old = {};
    void (*m_oldHandler)(int) = SIG_DFL;
};

#include "platform/io/cfile.h"

#include "platform/core/debug_check.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UINT kAccessModeBits = 0x0003; // write and read-write

// Not blocking, so that opening a pipe without a writer cannot wait; such files are refused
// below anyway. Windows has no such files to open, but does translate line ends unless told.
#ifdef _WIN32
constexpr int kOpenFlags = O_RDONLY | O_BINARY;
#else
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

} // namespace

CFile::~CFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags) {
    ASSERT(m_fd < 0);
    if (m_fd >= 0 || !lpszFileName || (nOpenFlags & kAccessModeBits) != 0)
        return FALSE;
    const int fd = ::open(lpszFileName, kOpenFlags);
    if (fd < 0)
        return FALSE;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FALSE;
    }
    m_fd = fd;
    return TRUE;
}

void CFile::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    ASSERT(m_fd >= 0);
    ASSERT(lpBuf != nullptr || nCount == 0);
    if (m_fd < 0 || !lpBuf)
        return 0;
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::read(m_fd, static_cast<char*>(lpBuf) + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    return static_cast<ULONGLONG>(st.st_size);
}

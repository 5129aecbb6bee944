/*
 * Opens a data file, checks on the descriptor itself that it is a regular file, and moves bytes
 * with plain read and write calls. readAll goes through open and so refuses the same paths, while
 * writeAll works on a descriptor the caller opened and leaves it open. Failures travel as errno
 * values, which reason turns into words.
 */
#include "core/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

int open(const QString& path, int flags, int mode) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open of a FIFO from waiting for its other end.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = code;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

QString reason(int code) {
    if (code == EINVAL)
        return QStringLiteral("not a regular file");
    return QString::fromLocal8Bit(std::strerror(code));
}

int writeAll(int fd, const char* data, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as an error, since trying again could loop for ever.
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

bool readAll(const QString& path, QByteArray* bytes, int* code) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) {
        if (code)
            *code = errno;
        return false;
    }
    // A failed open leaves the caller's bytes as they were; a failed read leaves the part read so
    // far.
    bytes->clear();
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (code)
                *code = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes->append(buffer, n);
    }
    ::close(fd);
    return true;
}

} // namespace RegularFile

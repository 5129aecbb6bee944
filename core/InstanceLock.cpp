#include "core/InstanceLock.h"

#include "core/RegularFile.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const char* a, const char* b) {
    struct stat x {
    }, y{};
    return ::stat(a, &x) == 0 && ::stat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

} // namespace

InstanceLock::InstanceLock(const QString& path) : m_path(path) {}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock::Result InstanceLock::take() {
    if (m_fd < 0) {
        m_fd = RegularFile::open(m_path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
        // Someone else's lock file can still be locked: flock needs no write access.
        if (m_fd < 0 && errno == EACCES)
            m_fd = RegularFile::open(m_path, O_RDONLY | O_NOFOLLOW);
        if (m_fd < 0) {
            m_error = RegularFile::reason(errno);
            return Result::Unavailable;
        }
    }
    int locked;
    do
        locked = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = RegularFile::reason(errno);
        return Result::Unavailable;
    }
    // The id is written over the old one in one write of a fixed width, so a reader
    // never sees half of it. Without write access the lock holds all the same.
    const QByteArray id = QByteArray::number(qint64(::getpid())).rightJustified(10, ' ') + '\n';
    if (::pwrite(m_fd, id.constData(), size_t(id.size()), 0) == id.size())
        (void)!::ftruncate(m_fd, id.size());
    return Result::Taken;
}

pid_t InstanceLock::holder() const {
    if (m_fd < 0)
        return 0;
    char text[32] = {};
    const ssize_t n = ::pread(m_fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, n).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

bool askToComeForward(pid_t pid) {
    if (pid <= 0)
        return false;
    const QByteArray proc = "/proc/" + QByteArray::number(qint64(pid));
    if (!sameFile((proc + "/exe").constData(), "/proc/self/exe") || !sameFile((proc + "/cwd").constData(), "."))
        return false;
    return ::kill(pid, SIGUSR1) == 0;
}

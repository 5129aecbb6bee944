/*
 * Replaces files whole: new content goes into a temporary file beside the target, is synced, and
 * is then renamed over it, so the target's name leads to the old file or the complete new one.
 * Writer carries one replacement through open, write and commit, in that order, and its destructor
 * drops whatever was not committed. The free write and copy are short uses of it, while remove
 * unlinks directly. A temporary's name holds its process id, which lets the stale-file sweep tell
 * leftovers of ended processes from files still in use.
 */
#include "core/WholeFile.h"

#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {

bool fail(QString* error, int code) {
    if (error)
        *error = RegularFile::reason(code);
    return false;
}

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
}

// A new file beside `target` that no one else has: "<target>.new-<pid>-<n>". It is made
// private from the start, then given the old file's permissions where they are kept, so
// nothing is ever readable by others for a moment it should not be.
int createTemporary(const QString& target, QByteArray* name, Access access) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name =
            nativeName(target) + ".new-" + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(counter++);
        // O_EXCL makes the call fail rather than open a file already there, such as a leftover
        // from an earlier process with the same id; the loop then tries the next number.
        const int fd = ::open(name->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fd;
        struct stat old {};
        // Without a regular old file the mode stays 0600, and fchmod is skipped when the old mode
        // is 0600 as well.
        if (access == Access::KeepOrPrivate && ::stat(nativeName(target).constData(), &old) == 0 &&
            S_ISREG(old.st_mode) && (old.st_mode & 07777) != 0600 && ::fchmod(fd, old.st_mode & 07777) != 0) {
            const int code = errno;
            ::close(fd);
            ::unlink(name->constData());
            errno = code;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The kernel copies without a round trip through us where it can; otherwise we read
// and write. 0 on success, else the errno.
int copyAll(int from, int to) {
    bool copiedAny = false;
    while (true) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // These errors mean the call does not work for this pair of files, so the loop below takes
        // over, but only if no byte has moved yet; after that an error ends the copy.
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
        if (!unsupported || copiedAny)
            return errno;
        break;
    }
    static constexpr qsizetype kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    while (true) {
        const ssize_t n = ::read(from, buffer.data(), size_t(kChunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        if (const int code = RegularFile::writeAll(to, buffer.constData(), n))
            return code;
    }
}

} // namespace

Writer::Writer(const QString& target, Access access) : m_target(target), m_access(access) {}

Writer::~Writer() {
    abandon();
}

// Drops the temporary and keeps the code, so that a later write or commit on this writer reports
// the same cause instead of EBADF.
bool Writer::fail(int code, QString* error) {
    abandon();
    m_failure = code;
    return WholeFile::fail(error, code);
}

bool Writer::open(QString* error) {
    abandon();
    m_failure = 0;
    m_fd = createTemporary(m_target, &m_temporary, m_access);
    if (m_fd < 0) {
        // No file of this writer exists under the name now, and abandon, called by fail, would
        // unlink whatever does.
        m_temporary.clear();
        return fail(errno, error);
    }
    return true;
}

bool Writer::write(const char* data, qsizetype size, QString* error) {
    if (m_fd < 0)
        return WholeFile::fail(error, m_failure ? m_failure : EBADF);
    if (const int code = RegularFile::writeAll(m_fd, data, size))
        return fail(code, error);
    return true;
}

bool Writer::commit(QString* error, int* descriptor) {
    if (m_fd < 0)
        return WholeFile::fail(error, m_failure ? m_failure : EBADF);
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file with missing content.
    if (::fsync(m_fd) != 0)
        return fail(errno, error);
    if (!descriptor) {
        const int fd = m_fd;
        // Given up before the close, so that abandon does not close the same number again if the
        // close fails.
        m_fd = -1;
        // A network file system may report a failed write only here.
        if (::close(fd) != 0)
            return fail(errno, error);
    }
    if (::rename(m_temporary.constData(), nativeName(m_target).constData()) != 0)
        return fail(errno, error);
    m_temporary.clear();
    // A caller that passed `descriptor` now owns the open file and must close it.
    if (descriptor) {
        *descriptor = m_fd;
        m_fd = -1;
    }
    syncDirectoryOf(m_target);
    return true;
}

void Writer::abandon() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool write(const QString& path, const QByteArray& bytes, QString* error, Access access) {
    Writer writer(path, access);
    return writer.open(error) && writer.write(bytes, error) && writer.commit(error);
}

bool copy(const QString& source, const QString& target, QString* error) {
    // Opened before the writer, so a source that cannot be opened leaves no temporary behind.
    const int from = RegularFile::open(source, O_RDONLY);
    if (from < 0)
        return fail(error, errno);
    Writer writer(target);
    bool copied = writer.open(error);
    if (copied) {
        const int code = copyAll(from, writer.m_fd);
        copied = code == 0 ? writer.commit(error) : writer.fail(code, error);
    }
    ::close(from);
    return copied;
}

bool remove(const QString& path, QString* error) {
    if (::unlink(nativeName(path).constData()) != 0)
        return fail(error, errno);
    syncDirectoryOf(path);
    return true;
}

namespace {

// Removes the stale temporaries in `directory` whose name starts with `of` (every one
// when `of` is empty).
void removeStale(const QString& directory, const QString& of) {
    // At most nine digits keep the process id within a 32-bit pid_t. "log.dat.new-123-4" splits
    // into the target "log.dat" and the process 123.
    static const QRegularExpression temporaryName(QStringLiteral("^(.+)\\.new-([0-9]{1,9})-[0-9]+$"));
    const QDir folder(directory);
    bool removed = false;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.new-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = temporaryName.match(name);
        if (!match.hasMatch() || (!of.isEmpty() && match.captured(1) != of))
            continue;
        const pid_t pid = pid_t(match.captured(2).toLong());
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue; // a live process (or one we may not signal) may still be writing it
        const QByteArray path = nativeName(folder.filePath(name));
        // lstat does not follow links, so a symbolic link with such a name is left alone.
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.constData()) == 0)
            removed = true;
    }
    if (removed)
        syncDirectory(directory);
}

} // namespace

void removeStaleTemporaries(const QString& directory) {
    removeStale(directory, QString());
}

void removeStaleTemporariesOf(const QString& target) {
    removeStale(folderOf(target), target.mid(target.lastIndexOf(u'/') + 1));
}

void syncDirectoryOf(const QString& path) {
    syncDirectory(folderOf(path));
}

// Syncing the directory makes a rename or unlink in it last through a power cut. The change itself
// has already been made by then, so a failure here is not reported.
void syncDirectory(const QString& directory) {
    const int fd = ::open(nativeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace WholeFile

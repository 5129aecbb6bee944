#include "core/LastPunch.h"

#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAction[] = " >> Clocked ";
constexpr char kIn[] = "in at  ";
constexpr char kOut[] = "out at  ";
constexpr char kOn[] = " On ->    ";

template <qsizetype N> bool holdsAt(const char* text, qsizetype size, qsizetype at, const char (&piece)[N]) {
    return at + (N - 1) <= size && std::memcmp(text + at, piece, size_t(N - 1)) == 0;
}

struct Split {
    qsizetype nameEnd = 0;
    bool clockedIn = false;
    qsizetype timeBegin = 0;
    qsizetype timeEnd = 0;
    qsizetype dateBegin = 0;
};

// A name may itself hold " >> ": the action is the last one on the line. Looking back
// from the end for its '>' crosses only the date and the time. The C library's
// searches go through memory many bytes at a time: the hours report reads a million
// such lines.
std::optional<Split> split(const char* text, qsizetype size) {
    constexpr qsizetype actionLength = qsizetype(sizeof kAction) - 1;
    constexpr qsizetype onLength = qsizetype(sizeof kOn) - 1;
    for (qsizetype end = size; end > 3;) {
        const void* found = ::memrchr(text, '>', size_t(end));
        if (!found)
            return std::nullopt;
        const qsizetype k = static_cast<const char*>(found) - text;
        end = k;
        if (k < 3)
            return std::nullopt;
        const qsizetype at = k - 2;
        if (!holdsAt(text, size, at, kAction))
            continue;
        qsizetype time = at + actionLength;
        const bool in = holdsAt(text, size, time, kIn);
        if (!in && !holdsAt(text, size, time, kOut))
            continue;
        time += in ? qsizetype(sizeof kIn) - 1 : qsizetype(sizeof kOut) - 1;
        // The time is written before the date: a marker only in the name is no punch.
        for (qsizetype from = time; from < size;) {
            const void* space = std::memchr(text + from, ' ', size_t(size - from));
            if (!space)
                break;
            const qsizetype on = static_cast<const char*>(space) - text;
            if (holdsAt(text, size, on, kOn))
                return Split{at, in, time, on, on + onLength};
            from = on + 1;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<PunchLineBytes> splitPunchLine(QByteArrayView line) {
    const std::optional<Split> s = split(line.data(), line.size());
    if (!s)
        return std::nullopt;
    return PunchLineBytes{line.first(s->nameEnd), s->clockedIn, line.sliced(s->timeBegin, s->timeEnd - s->timeBegin),
                          line.sliced(s->dateBegin)};
}

std::optional<LastPunch> parsePunchLine(QByteArrayView line) {
    const std::optional<PunchLineBytes> parts = splitPunchLine(line);
    if (!parts)
        return std::nullopt;
    return LastPunch{TextCodec::decode(parts->name.toByteArray()), parts->clockedIn};
}

namespace {

// The bytes before a mark that its digest covers: enough to tell two logs apart.
constexpr qsizetype kMarkedTail = 256;
// What may follow a mark. After a lost save it is a line or a few; this much text
// cannot follow a mark of the same log.
constexpr qint64 kMostAfterMark = 4 * 1024 * 1024;

QString digestOf(QByteArrayView bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Reads `size` bytes at `offset`, going on after short reads and interruptions.
bool readAt(int fd, char* into, qint64 size, qint64 offset) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString emptyTimeLogMark() {
    return QStringLiteral("0 ") + digestOf({});
}

QString timeLogMark() {
    const int fd = RegularFile::open(kTimeLogName, O_RDONLY);
    if (fd < 0)
        return errno == ENOENT ? emptyTimeLogMark() : QString();
    struct stat info {};
    QString mark;
    if (::fstat(fd, &info) == 0) {
        const qint64 length = info.st_size;
        QByteArray tail(qsizetype(std::min<qint64>(length, kMarkedTail)), '\0');
        if (readAt(fd, tail.data(), tail.size(), length - tail.size()))
            mark = QString::number(length) + u' ' + digestOf(tail);
    }
    ::close(fd);
    return mark;
}

std::optional<QList<LastPunch>> punchesAfterMark(const QString& mark) {
    const QStringList parts = mark.split(u' ');
    bool isNumber = false;
    const qint64 length = parts.size() == 2 ? parts[0].toLongLong(&isNumber) : -1;
    if (!isNumber || length < 0)
        return std::nullopt;

    const int fd = RegularFile::open(kTimeLogName, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const qint64 size = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1;
    if (size <= length || size - length > kMostAfterMark) {
        ::close(fd);
        return std::nullopt;
    }
    const qint64 from = std::max<qint64>(0, length - kMarkedTail);
    QByteArray bytes(qsizetype(size - from), '\0');
    const bool read = readAt(fd, bytes.data(), bytes.size(), from);
    ::close(fd);
    const QByteArrayView marked = QByteArrayView(bytes).first(qsizetype(length - from));
    if (!read || digestOf(marked) != parts[1])
        return std::nullopt;

    QList<LastPunch> punches;
    const QByteArrayView after = QByteArrayView(bytes).sliced(marked.size());
    qsizetype begin = 0;
    while (begin < after.size()) {
        qsizetype end = begin;
        while (end < after.size() && after[end] != '\r' && after[end] != '\n')
            ++end;
        if (end > begin)
            if (std::optional<LastPunch> punch = parsePunchLine(after.sliced(begin, end - begin)))
                punches.append(*punch);
        begin = end + 1;
    }
    return punches;
}

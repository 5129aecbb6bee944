#include "core/LastPunch.h"

#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than one entry: a name is one short line.
constexpr off_t kTail = 64 * 1024;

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

std::optional<LastPunch> lastPunchInLog() {
    const int fd = RegularFile::open(kTimeLogName, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    QByteArray tail;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        const off_t from = info.st_size > kTail ? info.st_size - kTail : 0;
        tail.resize(qsizetype(info.st_size - from));
        const ssize_t got = ::pread(fd, tail.data(), size_t(tail.size()), from);
        tail.resize(got > 0 ? qsizetype(got) : 0);
    }
    ::close(fd);

    // The last line that holds anything; entries are followed by an empty line.
    qsizetype end = tail.size();
    while (end > 0 && (tail.at(end - 1) == '\r' || tail.at(end - 1) == '\n' || tail.at(end - 1) == ' '))
        --end;
    if (end == 0)
        return std::nullopt;
    qsizetype begin = end;
    while (begin > 0 && tail.at(begin - 1) != '\n' && tail.at(begin - 1) != '\r')
        --begin;
    return parsePunchLine(QByteArrayView(tail).sliced(begin, end - begin));
}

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

const QString kAction = QStringLiteral(" >> Clocked ");
const QString kIn = QStringLiteral("in at  ");
const QString kOut = QStringLiteral("out at  ");
const QString kOn = QStringLiteral(" On ->    ");

bool holdsAt(QStringView text, qsizetype at, const QString& piece) {
    return at + piece.size() <= text.size() &&
           std::memcmp(text.data() + at, piece.constData(), size_t(piece.size()) * sizeof(QChar)) == 0;
}

} // namespace

std::optional<PunchLineParts> splitPunchLine(QStringView line) {
    // A name may itself hold " >> ": the action is the last one on the line. Looking
    // back from the end for its '>' crosses only the date and the time. Plain loops
    // rather than QStringView's searches: the hours report reads a million such lines.
    const QChar* text = line.data();
    for (qsizetype k = line.size() - 1; k >= 3; --k) {
        if (text[k] != u'>')
            continue;
        const qsizetype at = k - 2; // " >> Clocked ": the second '>' stands two after the start
        if (!holdsAt(line, at, kAction))
            continue;
        qsizetype time = at + kAction.size();
        const bool in = holdsAt(line, time, kIn);
        if (!in && !holdsAt(line, time, kOut))
            continue;
        time += in ? kIn.size() : kOut.size();
        // The time is written before the date: a marker only in the name is no punch.
        for (qsizetype on = time; on < line.size(); ++on) {
            if (text[on] == u' ' && holdsAt(line, on, kOn))
                return PunchLineParts{line.left(at), in, line.mid(time, on - time), line.mid(on + kOn.size())};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<LastPunch> parsePunchLine(const QString& line) {
    const std::optional<PunchLineParts> parts = splitPunchLine(line);
    if (!parts)
        return std::nullopt;
    return LastPunch{parts->name.toString(), parts->clockedIn};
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
    return parsePunchLine(TextCodec::decode(tail.mid(begin, end - begin)));
}

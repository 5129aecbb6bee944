#include "core/LastPunch.h"

#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than one entry: a name is one short line.
constexpr off_t kTail = 64 * 1024;

const QString kIn = QStringLiteral(" >> Clocked in at  ");
const QString kOut = QStringLiteral(" >> Clocked out at  ");

} // namespace

std::optional<LastPunch> parsePunchLine(const QString& line) {
    // A name may itself hold " >> ": the action is the last one on the line.
    const qsizetype in = line.lastIndexOf(kIn);
    const qsizetype out = line.lastIndexOf(kOut);
    const qsizetype at = std::max(in, out);
    if (at <= 0 || !line.contains(QStringLiteral(" On ->    ")))
        return std::nullopt;
    return LastPunch{line.left(at), at == in};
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

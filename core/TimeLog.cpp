#include "core/TimeLog.h"

#include "core/Clock.h"
#include "core/DateTimeText.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString punchLineText(const QString& name, bool clockedIn, const QString& timeText, const QString& dateText) {
    const QString action = clockedIn ? QStringLiteral("Clocked in at  ") : QStringLiteral("Clocked out at  ");
    return name + QStringLiteral(" >> ") + action + timeText + QStringLiteral(" On ->  ") + QStringLiteral("  ") +
           dateText;
}

QByteArray timeLogEntryBytes(const QString& line) {
    return TextCodec::encode(line) + QByteArrayLiteral("\r\n\r\n");
}

bool appendTimeLogEntry(const QString& line, QString* error) {
    const QByteArray bytes = timeLogEntryBytes(line);
    const auto fail = [error](int code) {
        if (error)
            *error = RegularFile::reason(code);
        return false;
    };

    // Plain system calls: every byte goes straight to write(2), so a full disk shows up
    // here and not later in a buffered close, and a punch costs little more than the
    // append itself.
    const int fd = RegularFile::open(kTimeLogName, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0)
        return fail(errno);
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    int code = RegularFile::writeAll(fd, bytes.constData(), bytes.size());
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (code != 0) {
        // Half an entry would run into the next one: take it back off.
        if (::ftruncate(fd, before.st_size) == 0)
            ::fsync(fd);
        ::close(fd);
        return fail(code);
    }
    // The entry is on the disk once fsync has succeeded; a failing close cannot take
    // it back, so the punch stands.
    ::close(fd);
    return true;
}

bool appendPunchLine(Clock& clock, const QString& name, bool clockedIn, QString* error) {
    const QString dateText = shortDateText(clock.currentDate());
    const QString timeText = longTimeText(clock.currentTime());
    return appendTimeLogEntry(punchLineText(name, clockedIn, timeText, dateText), error);
}

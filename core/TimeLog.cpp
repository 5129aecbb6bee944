#include "TimeLog.h"

#include "Clock.h"
#include "DateTimeText.h"
#include "TextCodec.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString punchLineText(const QString& name, bool clockedIn, const QString& timeText, const QString& dateText) {
    const QString action = clockedIn ? QStringLiteral("Clocked in at  ") : QStringLiteral("Clocked out at  ");
    return name + QStringLiteral(" >> ") + action + timeText + QStringLiteral(" On ->  ") + QStringLiteral("  ") +
           dateText;
}

bool appendTimeLogEntry(const QString& line, QString* error) {
    const QByteArray bytes = TextCodec::encode(line) + QByteArrayLiteral("\r\n\r\n");
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };

    // Unbuffered: the bytes go straight to write(2), so a full disk shows up here and
    // not later in close().
    QFile log(kTimeLogName);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(log.errorString());
    const qint64 before = log.size();
    const qint64 written = log.write(bytes);
    QString why;
    if (written != bytes.size())
        why = log.errorString().isEmpty() ? QStringLiteral("short write") : log.errorString();
    else if (::fsync(log.handle()) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (!why.isEmpty()) {
        // Half an entry would run into the next one: take it back off.
        log.resize(before);
        log.close();
        return fail(why);
    }
    log.close();
    if (log.error() != QFileDevice::NoError)
        return fail(log.errorString());
    return true;
}

bool appendPunchLine(Clock& clock, const QString& name, bool clockedIn, QString* error) {
    const QString dateText = shortDateText(clock.currentDate());
    const QString timeText = longTimeText(clock.currentTime());
    return appendTimeLogEntry(punchLineText(name, clockedIn, timeText, dateText), error);
}

/*
 * Opens the logs of a report, feeds their punches to it and writes the finished report out; it
 * also works out the dates of pay periods. HoursSource::open takes all logs first and tells them
 * apart by device and inode, then read passes a single log straight to the report or collects
 * several in MergedPunches, which sorts them and drops shared copies. Either way read ends with
 * the report's finish, so its summary can be asked for afterwards. writeReportFile stands alone
 * and chooses between writing in place and replacing a file.
 */
#include "hours/HoursSource.h"

#include "core/RegularFile.h"
#include "core/WholeFile.h"
#include "hours/HoursReport.h"
#include "hours/LogReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace PayPeriod {

// A valid `first` is taken as it is, without moving it to the start of a week or month. A kind
// that is none of the three tested counts as a month.
Days of(const QString& kind, const QDate& first, const QDate& today, int weekStarts) {
    // The first day of the last whole workweek before today's.
    const QDate lastWeek = today.addDays(-((today.dayOfWeek() - weekStarts + 7) % 7) - 7);
    if (kind == QLatin1String("week")) {
        const QDate from = first.isValid() ? first : lastWeek;
        return {from, from.addDays(6)};
    }
    if (kind == QLatin1String("biweekly")) {
        // The start is 14 days before this workweek, so the 13 days added end on the day before
        // it.
        const QDate from = first.isValid() ? first : lastWeek.addDays(-7);
        return {from, from.addDays(13)};
    }
    if (kind == QLatin1String("semimonthly")) {
        // On the 20th this gives the 1st to the 15th of the same month; on the 10th, the 16th to
        // the end of the month before, which in January is December.
        QDate from = first;
        if (!from.isValid())
            from = today.day() > 15 ? QDate(today.year(), today.month(), 1)
                                    : QDate(today.year(), today.month(), 16).addMonths(-1);
        return {from, from.day() == 1 ? from.addDays(14) : QDate(from.year(), from.month(), from.daysInMonth())};
    }
    const QDate from = first.isValid() ? first : QDate(today.year(), today.month(), 1).addMonths(-1);
    // A period that starts on the 10th ends on the 9th of the next month.
    return {from, from.addMonths(1).addDays(-1)};
}

bool fixedToday(QDate* date) {
    const QByteArray fixed = qgetenv("QUORVEL_HOURS_TODAY");
    *date = QDate();
    if (fixed.isEmpty())
        return true;
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(fixed));
    // The pattern checks only the digits; a month 13 gives an invalid QDate and so false.
    if (m.hasMatch())
        *date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return date->isValid();
}

} // namespace PayPeriod

namespace {

// Punches of several logs in the order they were made. A log and its backup share
// lines: a punch found in more than one log counts as often as the log that has it most.
class MergedPunches {
public:
    // The function returned holds `this`, so the object must stay in place while a reader uses it.
    // Logs are numbered from 0, and m_logs ends up one above the highest number.
    LogReader::Punches from(int log) {
        m_logs = std::max(m_logs, log + 1);
        return [this, log](QStringView name, bool clockedIn, const QDate& date, const QTime& time) {
            m_punches.push_back({date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000, name.toString(),
                                 clockedIn, log, m_punches.size(), date, time});
        };
    }
    void into(HoursReport& report) {
        // A clock set back shows only in its own log's order, which the sort below gives
        // up: found first, the same way the report finds it in one log.
        ZoneClock clock(report.zone());
        // The lowest value keeps a log's first punch from ever counting as set back.
        std::vector<qint64> previous(m_logs, std::numeric_limits<qint64>::min());
        for (Punch& p : m_punches) {
            const ZoneClock::Instant at = clock.at(qint32(p.date.toJulianDay()), p.time.msecsSinceStartOfDay() / 1000);
            p.setBack = at.late < previous[std::size_t(p.log)];
            previous[std::size_t(p.log)] = at.early;
        }
        // The log comes before the order so that one log's copies of a punch stand together, which
        // the counting below relies on. In the same second a name's clock-out sorts before its
        // clock-in.
        std::sort(m_punches.begin(), m_punches.end(), [](const Punch& a, const Punch& b) {
            return std::tie(a.wall, a.name, a.clockedIn, a.log, a.order) <
                   std::tie(b.wall, b.name, b.clockedIn, b.log, b.order);
        });
        for (std::size_t at = 0; at < m_punches.size();) {
            const Punch& p = m_punches[at];
            // `end` moves over all copies of one punch and `most` keeps the longest run from a
            // single log: two copies in one log and one in another make two punches, not three.
            std::size_t end = at, most = 0;
            while (end < m_punches.size() && m_punches[end].wall == p.wall && m_punches[end].clockedIn == p.clockedIn &&
                   m_punches[end].name == p.name) {
                std::size_t run = end;
                while (run < m_punches.size() && m_punches[run].wall == p.wall &&
                       m_punches[run].clockedIn == p.clockedIn && m_punches[run].name == p.name &&
                       m_punches[run].log == m_punches[end].log)
                    ++run;
                most = std::max(most, run - end);
                end = run;
            }
            for (std::size_t i = 0; i < most; ++i)
                report.addPunch(p.name, p.clockedIn, p.date, p.time);
            // A punch found in a log and its backup is flagged once.
            if (std::any_of(m_punches.begin() + std::ptrdiff_t(at), m_punches.begin() + std::ptrdiff_t(end),
                            [](const Punch& q) { return q.setBack; }))
                report.flagSetBack(p.name, p.clockedIn, p.date, p.time);
            at = end;
        }
    }

private:
    struct Punch {
        // Wall time in seconds since Julian day 0, with no time zone in it.
        qint64 wall;
        QString name;
        bool clockedIn;
        int log;
        // The place among all punches collected, which within one log is the order of its lines.
        std::size_t order;
        QDate date;
        QTime time;
        bool setBack = false; // earlier than the punch before it in its own log
    };
    std::vector<Punch> m_punches;
    int m_logs = 0;
};

} // namespace

QString HoursSource::Failure::text() const {
    if (!sameAs.isEmpty())
        return QStringLiteral("%1 and %2 are the same log; its hours would count twice").arg(sameAs, log);
    return QStringLiteral("cannot read %1: %2").arg(log, reason);
}

HoursSource::~HoursSource() {
    // The descriptors belong to this object from open on, also those of an open that failed half
    // way.
    for (const Log& log : m_logs)
        ::close(log.fd);
}

bool HoursSource::open(const QStringList& names, Failure* failure) {
    for (const QString& name : names) {
        const int fd = RegularFile::open(name, O_RDONLY);
        if (fd < 0) {
            *failure = {name, RegularFile::reason(errno), {}};
            return false;
        }
        struct stat info {};
        ::fstat(fd, &info);
        // Stored before the check for a double, so the destructor closes this descriptor on that
        // way out too.
        m_logs.push_back({name, fd, info.st_dev, info.st_ino});
        m_names << name;
        for (std::size_t i = 0; i + 1 < m_logs.size(); ++i) {
            // Compares the files themselves, so another path or a link to the same log is found as
            // well.
            if (m_logs[i].device == info.st_dev && m_logs[i].inode == info.st_ino) {
                *failure = {name, {}, m_logs[i].name};
                return false;
            }
        }
    }
    return true;
}

QString HoursSource::logAt(const QString& file) const {
    struct stat info {};
    // stat follows links, so a link to a log is recognised. A file that cannot be looked up, such
    // as a report not yet written, matches none.
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return {};
    for (const Log& log : m_logs) {
        if (log.device == info.st_dev && log.inode == info.st_ino)
            return log.name;
    }
    return {};
}

bool HoursSource::read(HoursReport& report, const QLocale& locale, const Skipped& skipped, Failure* failure) {
    // One log streams into the report; several are held while they are merged.
    MergedPunches merged;
    const bool merging = m_logs.size() > 1;
    m_skipped = 0;
    // The descriptors are read from where they stand and never rewound, so this is meant to run
    // once. If a log fails while several are merged, the report has received no punch; a single
    // log may have delivered some already.
    for (const Log& log : m_logs) {
        const auto skip = [&](qint64 number, const QString& why) { skipped(log.name, number, why); };
        // A log's number is its index in m_logs, taken from its address.
        LogReader reader = merging ? LogReader(merged.from(int(&log - m_logs.data())), skip, 256 * 1024, locale)
                                   : LogReader(report, skip, 256 * 1024, locale);
        int code = 0;
        if (!reader.read(log.fd, &code)) {
            *failure = {log.name, RegularFile::reason(code), {}};
            return false;
        }
        m_skipped += reader.skippedLines();
    }
    if (merging)
        merged.into(report);
    report.finish();
    return true;
}

bool writeReportFile(const QString& name, const std::function<bool(const ReportText::ByteSink&)>& produce,
                     QString* error) {
    const QByteArray native = QFile::encodeName(name);
    struct stat info {};
    // stat looks through links, so /dev/stdout is judged by what it leads to. Regular files,
    // directories and names that do not exist yet go on to the replacing writer below.
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            *error = RegularFile::reason(errno);
            return false;
        }
        int code = 0;
        const bool ok = produce([&](const QByteArray& bytes) {
            // The error code is kept outside the sink, as produce learns only that the write
            // failed.
            code = RegularFile::writeAll(fd, bytes.constData(), bytes.size());
            return code == 0;
        });
        // A failed close counts as a failed write, but must not cover an error found earlier.
        if (::close(fd) != 0 && ok)
            code = errno;
        if (!ok || code != 0) {
            *error = RegularFile::reason(code);
            return false;
        }
        return true;
    }
    // A link to a report kept elsewhere stays a link: the file it points to is replaced.
    const QFileInfo file(name);
    WholeFile::Writer writer(file.isSymLink() ? file.symLinkTarget() : name);
    if (!writer.open(error))
        return false;
    if (!produce([&](const QByteArray& bytes) { return writer.write(bytes, error); }))
        return false;
    // Reached only when produce has delivered the whole report; a failure before that returns
    // without a commit.
    return writer.commit(error);
}

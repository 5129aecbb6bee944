#pragma once

#include "hours/ReportText.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>
#include <vector>

class HoursReport;

// The pay periods a report is asked for, by the names the command line gives them.
namespace PayPeriod {

inline const QStringList kKinds{QStringLiteral("week"), QStringLiteral("biweekly"), QStringLiteral("semimonthly"),
                                QStringLiteral("month")};

struct Days {
    QDate first, last;
};

// The period of `kind` that begins on `first`; with a null `first`, the last one that
// ended before `today` (for biweekly, the two workweeks before this one, as no pay
// calendar is known). A semimonthly period begins on the 1st or the 16th.
Days of(const QString& kind, const QDate& first, const QDate& today, int weekStarts);

// The day QUORVEL_HOURS_TODAY=yyyy-mm-dd fixes as today, for tests only, which pin the
// presets' dates with it; a person never sets it. A null date when it is not set; false
// when it is set to something that is no date.
bool fixedToday(QDate* date);

} // namespace PayPeriod

// The time logs of one report. All are opened before any is read, so a missing one
// stops a run before half a report is shown, and each is read once; several, e.g. from
// several clocks, or a log and its backup, are merged by time, and a punch found in more
// than one of them counts once.
class HoursSource {
public:
    struct Failure {
        QString log;    // the log it is about
        QString reason; // why, in a person's words; empty for a log named twice
        QString sameAs; // a log named twice: the name it was given first
        // As the command line says it, e.g. "cannot read time1.dat: No such file or directory".
        QString text() const;
    };
    using Skipped = std::function<void(const QString& log, qint64 lineNumber, const QString& why)>;

    HoursSource() = default;
    ~HoursSource();
    HoursSource(const HoursSource&) = delete;
    HoursSource& operator=(const HoursSource&) = delete;

    bool open(const QStringList& names, Failure* failure);
    const QStringList& names() const { return m_names; }

    // The log that `file` is, or the empty text: a report must never be written over one.
    QString logAt(const QString& file) const;

    // Reads every log to its end into `report` and finishes it. The lines no punch could
    // be read from go to `skipped`. May run on a thread of its own: it touches nothing
    // but the logs and `report`.
    bool read(HoursReport& report, const QLocale& locale, const Skipped& skipped, Failure* failure);
    qint64 skippedLines() const { return m_skipped; }

private:
    struct Log {
        QString name;
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };
    std::vector<Log> m_logs;
    QStringList m_names;
    qint64 m_skipped = 0;
};

// A report written to a file replaces it whole, or leaves it as it was. A terminal, a
// pipe or /dev/stdout is written to as it stands: there is nothing there to replace.
// False with the reason.
bool writeReportFile(const QString& name, const std::function<bool(const ReportText::ByteSink&)>& produce,
                     QString* error);

#pragma once

#include "core/RosterFile.h"
#include "hours/PatternReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

class HoursReport;

// Streams one time log into the report: a block at a time, so the memory it holds does
// not grow with the log. Punch lines go to the report; blank lines and header lines are
// passed over; any other line is handed to `skipped` with its number and why.
class LogReader {
public:
    using Skipped = std::function<void(qint64 lineNumber, const QString& why)>;
    // Where punches go when they are not added up as they come, e.g. to be merged.
    using Punches = std::function<void(QStringView name, bool clockedIn, const QDate& date, const QTime& time)>;

    // Room for the longest name the clock reads from a card and the rest of its punch
    // line; a longer line is skipped without being held whole.
    static constexpr qsizetype kLongestLine = RosterFile::kMaxRead + 1024;

    // The log's times and dates are read in `locale`'s forms, and failing that in the
    // English (United States) forms the clock falls back to under C/POSIX.
    LogReader(HoursReport& report, Skipped skipped, qsizetype blockSize = 256 * 1024,
              const QLocale& locale = QLocale());
    LogReader(Punches punches, Skipped skipped, qsizetype blockSize = 256 * 1024, const QLocale& locale = QLocale());

    // Reads the log open on `fd` to its end. False with errno's `code` when a read fails.
    bool read(int fd, int* code);

    qint64 skippedLines() const { return m_skipped; }

private:
    // A line's bytes without its LF. Only what is kept or reported is decoded.
    void line(QByteArrayView bytes);
    void skip(const QString& why);
    std::optional<QTime> readTime(QStringView text) const;
    std::optional<QDate> readDate(QStringView text) const;

    HoursReport* m_report = nullptr; // the direct way, else m_punches
    Punches m_punches;
    Skipped m_onSkipped;
    qsizetype m_blockSize;
    PatternReader m_times;
    PatternReader m_dates;
    // Null where they would read what the locale's own do.
    std::optional<PatternReader> m_fallbackTimes;
    std::optional<PatternReader> m_fallbackDates;
    qint64 m_lineNumber = 0;
    qint64 m_skipped = 0;
    // Punches come in order, so most share the date of the one before.
    QByteArray m_dateBytes;
    QDate m_date;
};

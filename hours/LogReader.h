#pragma once

#include "core/RosterFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <functional>

class HoursReport;

// Streams one time log into the report: a block at a time, so the memory it holds does
// not grow with the log (a few blocks are in flight when threads share the work). Punch lines go to the report; blank
// lines and header lines are passed over; any other line is handed to `skipped` with its number and why.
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

    // Reads the log open on `fd` to its end. False with errno's `code` when a read fails;
    // the lines before the failure have been read.
    bool read(int fd, int* code);

    // How many threads cut up the lines and read them, a block each, while one more reads
    // the blocks from the file, and the punches still reach the report one by one in the
    // log's order, on the caller's thread. -1 (the default): for a log of more than four
    // blocks, one for each core but two, from 1 to 4 (past that the pairing is what the
    // rest waits for); 0: all of it on the caller's thread.
    void setWorkers(int workers) { m_workers = workers; }

    qint64 skippedLines() const { return m_skipped; }

private:
    class Parser;
    struct Batch;

    // A block's punches to the report or to m_punches, in order, and its skipped lines.
    void deliver(Batch& batch, Parser& parser);
    void skip(qint64 lineNumber, const QString& why);

    HoursReport* m_report = nullptr; // the direct way, else m_punches
    Punches m_punches;
    Skipped m_onSkipped;
    qsizetype m_blockSize;
    QLocale m_locale;
    int m_workers = -1;
    qint64 m_lineNumber = 0;
    qint64 m_skipped = 0;
};

/*
 * Checks the hours report from the log's bytes to the printed table, the CSV files, the messages
 * and the exit status. Logs are built with in() and out(), which write entries as the clock does;
 * runHere() calls runHours in this process with its streams caught, runProgram() starts the real
 * binary in a folder, and reportWithBlocks() drives LogReader and HoursReport directly. The
 * pattern tests hold the readers against the texts the clock's formatting functions give. The
 * default locale and TZ belong to the whole process: initTestCase() sets them, and the tests that
 * change them set them again for those that follow.
 */
#include "core/DateTimeText.h"
#include "core/LastPunch.h"
#include "core/RosterFile.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"
#include "hours/HoursCommand.h"
#include "hours/HoursReport.h"
#include "hours/LogReader.h"
#include "hours/PatternReader.h"
#include "hours/ReportText.h"
#include "tests/support/CsvRows.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One log entry as the clock writes it: the punch line, then an empty line.
QByteArray punch(const QString& name, bool in, const QString& time, const QString& date) {
    return TextCodec::encode(punchLineText(name, in, time, date)) + "\r\n\r\n";
}
QByteArray in(const QString& name, const QString& time, const QString& date) {
    return punch(name, true, time, date);
}
QByteArray out(const QString& name, const QString& time, const QString& date) {
    return punch(name, false, time, date);
}

// Turns H:MM:SS back into seconds so that sums can be compared exactly: "36:35:00" gives 36 * 3600
// + 35 * 60 = 131700. The hours may have any number of digits. A text without exactly two colons
// counts as 0, and the sign of "-0:00:30" would be lost, so this is for the CSV's hours and not
// for a difference.
qint64 secondsOf(const QString& hours) {
    const QStringList parts = hours.split(u':');
    return parts.size() == 3 ? parts[0].toLongLong() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : 0;
}

// Builds the whole file a CSV must be: the UTF-8 byte order mark, the rows with CR LF between
// them, and CR LF after the last. Comparing against it pins the mark and the final line end too.
// Rows are taken as they stand, so a name with a comma must be given with its quotes already
// around it.
QByteArray csvOf(const QStringList& rows) {
    return "\xEF\xBB\xBF" + rows.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// A check that fails here returns from this helper and not from the test that called it. The
// failure is recorded, but the test goes on with a missing or short file, so look at the first
// message before the later ones.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty. That is enough here because the callers compare the
// result with bytes that are not empty, so a file that was not written fails the comparison.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Outcome {
    // The program's statuses checked here are 0, 1 and 2, so -1 marks an outcome that was not
    // filled in and cannot be taken for a success.
    int status = -1;
    QString out, err;
};

// runHours in this process, its streams caught in memory.
Outcome runHere(const QStringList& args) {
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    // open_memstream allocates the buffer itself and brings the pointer and size up to date when
    // the stream is flushed or closed. That fixes the order below: close both streams, then copy
    // the texts out, then free the buffers. Reading the pointers before the close could see
    // nothing or only part of the output.
    std::FILE* outFile = open_memstream(&outText, &outSize);
    std::FILE* errFile = open_memstream(&errText, &errSize);
    Outcome o;
    o.status = runHours(args, outFile, errFile);
    std::fclose(outFile);
    std::fclose(errFile);
    o.out = QString::fromUtf8(outText, qsizetype(outSize));
    o.err = QString::fromUtf8(errText, qsizetype(errSize));
    std::free(outText);
    std::free(errText);
    return o;
}

using Run = ProgramRun;

// The real program, in `dir`, under the test runner's C locale: the English fallback.
Run runProgram(const QString& dir, const QStringList& args) {
    // Calls the four-argument overload, so this one must keep its two parameters to avoid calling
    // itself. The program's path is a string macro that has to be defined when the tests are
    // compiled. The child inherits this process's environment settings only as far as ProgramRun
    // passes them on.
    return runProgram(QStringLiteral(QUORVEL_HOURS_BINARY), dir, args, 20000);
}

// The report of `log` read in blocks of `blockSize`, and the lines it skipped.
QString reportWithBlocks(const QString& path, qsizetype blockSize, QStringList* skipped) {
    // The reader holds the report and feeds it while read() runs, so the report is declared first
    // and outlives it. The skipped lines come through the callback as "number: reason", which lets
    // a test compare the two runs' messages as plain lists.
    HoursReport report;
    LogReader reader(
        report, [&](qint64 number, const QString& why) { *skipped << QStringLiteral("%1: %2").arg(number).arg(why); },
        blockSize);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int code = 0;
    const bool ok = fd >= 0 && reader.read(fd, &code);
    if (fd >= 0)
        ::close(fd);
    // The words returned here cannot equal a table, so a log that could not be opened or read
    // fails the caller's comparison and is not mistaken for an empty report.
    if (!ok)
        return QStringLiteral("read failed");
    // The summary is taken after finish(), once the whole log has been read; a shift may still be
    // open until then. The two null dates leave the period without bounds, so the table runs from
    // the first day in the log to the last.
    report.finish();
    return ReportText::table(report.summary(QDate(), QDate()));
}

// What every report ends with, measured in UTC as the tests set the machine's zone.
const QString kLegend =
    QStringLiteral("\nHours are exact to the second; decimal hours are rounded to the hundredth.\n"
                   "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add "
                   "up to them exactly.\n"
                   "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                   "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n");
// Expected after kLegend when a workweek with hours reaches over the first or last day of the
// period. Rows without such a week must not show it, so it is kept apart from the legend that the
// other reports share.
const QString kAcrossTheEdge =
    QStringLiteral("A workweek across an edge of the period is measured whole for overtime: its days outside the "
                   "period count toward the weekly limit, and only the days inside are paid here.\n");

const QString kLongHeader =
    QStringLiteral("                          New Time Clock Record starting... Sunday, March 9, 2025");

} // namespace

class TestHours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void report_data();
    void report();

    void readsWhatTheClockWritesInEveryLocale();
    void readsTimesAndDatesStrictly_data();
    void readsTimesAndDatesStrictly();
    void splitsAtTheLastAction_data();
    void splitsAtTheLastAction();

    void readsTheSameWhateverTheBlockSize();
    void skipsAnOverlongLineWithoutHoldingIt();
    void readsThePunchesOfTheLongestName();
    void readsTheSameOnWorkerThreads();
    void readsBytesAsTheTextTheyDecodeTo();
    void figuresAsText_data();
    void figuresAsText();

    void commandLine_data();
    void commandLine();
    void periodCountsShiftsOnTheDayTheyBegan();
    void csvFileMatchesTheTableAndTheLogStaysUntouched();
    void logsNamedAreReadInOrderAsOneRecord();
    void payroll_data();
    void payroll();

private:
    // The absolute path of the directory the tests started in, set once by initTestCase(). Tests
    // that hand a folder to the program, or name logs in one, build on it, so their paths do not
    // depend on where the program runs.
    QString m_dir;
};

// Runs once before the other tests and fixes the two settings that the expected texts rest on:
// en_US for the forms of times, dates and day names, and UTC for the length of a shift. Without
// them the same log could read differently, or measure an hour more or less, on another machine.
void TestHours::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The machine's zone, for this process and the programs it starts; rows of the
    // report's table that are about clock changes name their own.
    qputenv("TZ", "UTC");
    m_dir = QDir::currentPath();
}

// Each row is a log, the settings it is read under and everything the program must give back. The
// texts are written out in full, legend included, so a change of wording or column width shows in
// every row it touches. The status is 0 for a clean report and 1 when a shift was flagged or a
// line skipped; errors that stop the report are tested in commandLine_data().
void TestHours::report_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("locale");   // the machine's; empty: en_US
    QTest::addColumn<QStringList>("args"); // after --csv; a first "TZ=ZONE" sets the machine's zone instead
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errors");

    // Monday to Wednesday of one week. Its workweek begins on Sunday 9 March 2025, which is why
    // the Week column of these rows holds 2025-03-09.
    const QString mon = QStringLiteral("3/10/25"), tue = QStringLiteral("3/11/25"), wed = QStringLiteral("3/12/25");
    const QString ann = QStringLiteral("Ann"), bob = QStringLiteral("Bob");
    const QStringList none;

    // Tuesday has two shifts, 8:30 to 12:00 and 12:30 to 5:15, so 3:30 and 4:45 make 8:15. The CSV
    // gives that day one row from 08:30 to 17:15, and the half hour between the shifts is not in
    // its hours. The week comes to 36:35, or 36.58, which is under 40: the table leaves out the
    // regular and overtime columns, while the CSV has them all the same.
    QTest::newRow("normal week, two shifts on Tuesday, after a header")
        << TextCodec::encode(kLongHeader) + "\r\n\r\n" + in(ann, "9:00:00 AM", mon) + out(ann, "5:00:00 PM", mon) +
               in(ann, "8:30:00 AM", tue) + out(ann, "12:00:00 PM", tue) + in(ann, "12:30:00 PM", tue) +
               out(ann, "5:15:00 PM", tue) + in(ann, "9:00:00 AM", wed) + out(ann, "5:00:00 PM", wed) +
               in(ann, "9:00:00 AM", "3/13/25") + out(ann, "5:00:00 PM", "3/13/25") + in(ann, "9:00:00 AM", "3/14/25") +
               out(ann, "1:20:00 PM", "3/14/25")
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-14\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Tue 2025-03-11   8:15:00     8.25\n"
                          "  Wed 2025-03-12   8:00:00     8.00\n"
                          "  Thu 2025-03-13   8:00:00     8.00\n"
                          "  Fri 2025-03-14   4:20:00     4.33\n"
                          "  Week total      36:35:00    36.58\n"
                          "  Total           36:35:00    36.58\n"
                          "\n"
                          "Grand total       36:35:00    36.58\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "Ann,2025-03-11,2025-03-09,2025-03-11 08:30:00,2025-03-11 17:15:00,8:15:00,8:15:00,0:00:00,",
                  "Ann,2025-03-12,2025-03-09,2025-03-12 09:00:00,2025-03-12 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "Ann,2025-03-13,2025-03-09,2025-03-13 09:00:00,2025-03-13 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "Ann,2025-03-14,2025-03-09,2025-03-14 09:00:00,2025-03-14 13:20:00,4:20:00,4:20:00,0:00:00,"})
        << 0 << QString();

    // Ann's second clock-in on Tuesday is what shows that Monday's shift was left open;
    // Wednesday's is still open when the log ends. Both are flagged on the day of the clock-in and
    // add nothing. Bob's clock-out has no clock-in, so his CSV row has neither a first in nor a
    // last out and the time stands in the flag alone. Flags make the status 1 although no message
    // is printed.
    QTest::newRow("forgotten clock-out, one still open at the end, a clock-out with no clock-in")
        << in(ann, "9:00:00 AM", mon) + in(ann, "9:00:00 AM", tue) + out(ann, "5:00:00 PM", tue) +
               out(bob, "5:00:00 PM", tue) + in(ann, "8:00:00 AM", wed)
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-12\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal  Flags\n"
                          "  Mon 2025-03-10  0:00:00     0.00  no clock-out (in 9:00:00 AM)\n"
                          "  Tue 2025-03-11  8:00:00     8.00\n"
                          "  Wed 2025-03-12  0:00:00     0.00  no clock-out (in 8:00:00 AM)\n"
                          "  Week total      8:00:00     8.00\n"
                          "  Total           8:00:00     8.00\n"
                          "\n"
                          "Bob\n"
                          "  Day               Hours  Decimal  Flags\n"
                          "  Tue 2025-03-11  0:00:00     0.00  no clock-in (out 5:00:00 PM)\n"
                          "  Week total      0:00:00     0.00\n"
                          "  Total           0:00:00     0.00\n"
                          "\n"
                          "Grand total       8:00:00     8.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n"
                          "Flags:\n"
                          "  no clock-out  a clock-in with no clock-out after it; the shift adds no hours.\n"
                          "  no clock-in   a clock-out with no clock-in before it; it adds no hours.\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,,0:00:00,0:00:00,0:00:00,no clock-out (in 9:00:00 AM)",
                  "Ann,2025-03-11,2025-03-09,2025-03-11 09:00:00,2025-03-11 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "Ann,2025-03-12,2025-03-09,2025-03-12 08:00:00,,0:00:00,0:00:00,0:00:00,no clock-out (in 8:00:00 AM)",
                  "Bob,2025-03-11,2025-03-09,,,0:00:00,0:00:00,0:00:00,no clock-in (out 5:00:00 PM)"})
        << 1 << QString();

    // The night from 10:00 PM to 6:30 AM is 8:30 and belongs to 31 December. The three days lie in
    // the workweek of 29 December and add up to 8:30:00 + 16:00:00 + 16:00:01 = 40:30:01. The
    // 0:30:01 past 40 hours falls on the last day, which keeps 15:30:00 as regular time. Sixteen
    // hours exactly is not flagged; one second more is, and its hours still count.
    QTest::newRow("over midnight and the year's end; sixteen hours exactly, and one second more")
        << in(ann, "10:00:00 PM", "12/31/24") + out(ann, "6:30:00 AM", "1/1/25") + in(ann, "6:00:00 AM", "1/2/25") +
               out(ann, "10:00:00 PM", "1/2/25") + in(ann, "6:00:00 AM", "1/3/25") + out(ann, "10:00:01 PM", "1/3/25")
        << QString() << none
        << QStringLiteral("Hours from 2024-12-31 to 2025-01-03\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal  Regular  Overtime  Flags\n"
                          "  Tue 2024-12-31   8:30:00     8.50     8.50      0.00\n"
                          "  Thu 2025-01-02  16:00:00    16.00    16.00      0.00\n"
                          "  Fri 2025-01-03  16:00:01    16.00    15.50      0.50  over 16 hours (in 6:00:00 AM)\n"
                          "  Week total      40:30:01    40.50    40.00      0.50\n"
                          "  Total           40:30:01    40.50    40.00      0.50\n"
                          "\n"
                          "Grand total       40:30:01    40.50    40.00      0.50\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n"
                          "Flags:\n"
                          "  over 16 hours  a shift longer than 16 hours; its hours are added, but check it.\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2024-12-31,2024-12-29,2024-12-31 22:00:00,2025-01-01 06:30:00,8:30:00,8:30:00,0:00:00,",
                  "Ann,2025-01-02,2024-12-29,2025-01-02 06:00:00,2025-01-02 22:00:00,16:00:00,16:00:00,0:00:00,",
                  "Ann,2025-01-03,2024-12-29,2025-01-03 06:00:00,2025-01-03 22:00:01,16:00:01,15:30:00,0:30:01,over 16 "
                  "hours (in 6:00:00 AM)"})
        << 1 << QString();

    // Bob clocks in at 8:55 after Ann's 9:00 in the log, so the order is checked across names and
    // not within one employee. His shift still measures 8:10, since its own two punches are in
    // order. Cat's clock-out at 2:00 lies before her clock-in at 3:00 and gives 0:00:00, not a
    // negative shift. One flagged employee is enough to give all three tables the Flags column.
    QTest::newRow("clock set back: a punch earlier than the one before, a clock-out before its clock-in")
        << in(ann, "9:00:00 AM", mon) + in(bob, "8:55:00 AM", mon) + out(ann, "5:00:00 PM", mon) +
               out(bob, "5:05:00 PM", mon) + in("Cat", "3:00:00 PM", tue) + out("Cat", "2:00:00 PM", tue)
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-11\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Week total       8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Bob\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Mon 2025-03-10   8:10:00     8.17  clock set back (in 8:55:00 AM)\n"
                          "  Week total       8:10:00     8.17\n"
                          "  Total            8:10:00     8.17\n"
                          "\n"
                          "Cat\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Tue 2025-03-11   0:00:00     0.00  clock set back (out 2:00:00 PM)\n"
                          "  Week total       0:00:00     0.00\n"
                          "  Total            0:00:00     0.00\n"
                          "\n"
                          "Grand total       16:10:00    16.17\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n"
                          "Flags:\n"
                          "  clock set back  a punch earlier than the one before it; a shift that would end before it "
                          "began adds no hours.\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "Bob,2025-03-10,2025-03-09,2025-03-10 08:55:00,2025-03-10 17:05:00,8:10:00,8:10:00,0:00:00,clock set "
                  "back (in 8:55:00 AM)",
                  "Cat,2025-03-11,2025-03-09,2025-03-11 15:00:00,2025-03-11 14:00:00,0:00:00,0:00:00,0:00:00,clock set "
                  "back (out 2:00:00 PM)"})
        << 1 << QString();

    // The punches alternate, so an open shift has to be kept for each name. Bob has 8:00 to 12:00
    // and 12:30 to 4:30, which is 8:00; Ann has 8:05 to 12:35 and 1:05 to 5:00, so 4:30 and 3:55
    // make 8:25. Bob clocks in first but is listed second. Ann's figures are padded to the width
    // of the longest one in the whole report, 24:25:00.
    QTest::newRow("two employees interleaved, listed by name")
        << in(bob, "8:00:00 AM", mon) + in(ann, "8:05:00 AM", mon) + out(bob, "12:00:00 PM", mon) +
               in(bob, "12:30:00 PM", mon) + out(ann, "12:35:00 PM", mon) + in(ann, "1:05:00 PM", mon) +
               out(bob, "4:30:00 PM", mon) + out(ann, "5:00:00 PM", mon) + in(bob, "9:00:00 AM", tue) +
               out(bob, "5:00:00 PM", tue)
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-11\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:25:00     8.42\n"
                          "  Week total       8:25:00     8.42\n"
                          "  Total            8:25:00     8.42\n"
                          "\n"
                          "Bob\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Tue 2025-03-11   8:00:00     8.00\n"
                          "  Week total      16:00:00    16.00\n"
                          "  Total           16:00:00    16.00\n"
                          "\n"
                          "Grand total       24:25:00    24.42\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 08:05:00,2025-03-10 17:00:00,8:25:00,8:25:00,0:00:00,",
                  "Bob,2025-03-10,2025-03-09,2025-03-10 08:00:00,2025-03-10 16:30:00,8:00:00,8:00:00,0:00:00,",
                  "Bob,2025-03-11,2025-03-09,2025-03-11 09:00:00,2025-03-11 17:00:00,8:00:00,8:00:00,0:00:00,"})
        << 0 << QString();

    // The name holds the very text that marks a clock-out. A reader that split at the first action
    // would take "X" as the name and find no time after it, so this shift comes out right only
    // when the last action on the line is used.
    const QString odd = QStringLiteral("X >> Clocked out at  Y");
    QTest::newRow("names holding \" >> \" and even an action")
        << in("R >> D", "9:00:00 AM", mon) + in(odd, "9:10:00 AM", mon) + out("R >> D", "5:00:00 PM", mon) +
               out(odd, "5:10:00 PM", mon)
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "R >> D\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Week total       8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "X >> Clocked out at  Y\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Week total       8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Grand total       16:00:00    16.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "R >> D,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "X >> Clocked out at  Y,2025-03-10,2025-03-09,2025-03-10 09:10:00,2025-03-10 "
                  "17:10:00,8:00:00,8:00:00,0:00:00,"})
        << 0 << QString();

    // The names as bytes of the code page: é, Š, ë, and 0x81, which it leaves undefined.
    const QByteArray jose = "Jos\xE9 \x8Aimek", zoe = "Zo\xEB \"Z\", Smith", ann81 = "Ann\x81";
    // Joins the bytes directly and not through TextCodec, so the rows hold exactly the code-page
    // bytes written here, 0x81 among them. The date is fixed at 3/10/25.
    const auto raw = [](const QByteArray& name, bool in, const char* time) {
        return name + (in ? " >> Clocked in at  " : " >> Clocked out at  ") + time + " On ->    3/10/25\r\n\r\n";
    };
    // The same name is shown in two ways. In the table 0x81 becomes '?', because it stands for a
    // control character that would not print; in the CSV it stays U+0081. Zoë's name has a comma
    // and quotes, so the CSV puts quotes around the field and doubles those inside it, while the
    // table prints the name as it is.
    QTest::newRow("code-page names, a comma and quotes")
        << raw(ann81, true, "9:00:00 AM") + raw(jose, true, "9:01:00 AM") + raw(zoe, true, "9:02:00 AM") +
               raw(ann81, false, "5:00:00 PM") + raw(jose, false, "5:01:00 PM") + raw(zoe, false, "5:02:00 PM")
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann?\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Week total       8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "José Šimek\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Week total       8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Zoë \"Z\", Smith\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Week total       8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Grand total       24:00:00    24.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann\u0081,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,",
                  "José Šimek,2025-03-10,2025-03-09,2025-03-10 09:01:00,2025-03-10 17:01:00,8:00:00,8:00:00,0:00:00,",
                  "\"Zoë \"\"Z\"\", Smith\",2025-03-10,2025-03-09,2025-03-10 09:02:00,2025-03-10 "
                  "17:02:00,8:00:00,8:00:00,0:00:00,"})
        << 0 << QString();

    // Both header forms are passed over without a message and without raising the status. With no
    // day to name, the table opens with its own sentence, and the CSV is still written with its
    // row of column names.
    QTest::newRow("header lines only, both forms")
        << TextCodec::encode(kLongHeader) + "\r\n\r\n" +
               QByteArray(" New Time Clock Record starting...  3/10/25\r\n\r\n")
        << QString() << none
        << QStringLiteral("No punches in the log.\n"
                          "\n"
                          "Grand total  0:00:00  0.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags"}) << 0
        << QString();

    QTest::newRow("damaged lines are skipped with their numbers, the last one without its line end")
        << in(ann, "9:00:00 AM", mon) + QByteArray("Ann >> Clocked in at  9:0\r\n\r\n") + out(ann, "25:00:00 PM", mon) +
               out(ann, "5:00:00 PM", "2/30/25") + out(ann, "5:00:00 PM", mon) + QByteArray("hello")
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  8:00:00     8.00\n"
                          "  Week total      8:00:00     8.00\n"
                          "  Total           8:00:00     8.00\n"
                          "\n"
                          "Grand total       8:00:00     8.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,"})
        << 1
        << QStringLiteral("quorvel-hours: time1.dat, line 3: not a punch line; skipped\n"
                          "quorvel-hours: time1.dat, line 5: the time \"25:00:00 PM\" cannot be read; skipped\n"
                          "quorvel-hours: time1.dat, line 7: the date \"2/30/25\" cannot be read; skipped\n"
                          "quorvel-hours: time1.dat, line 11: not a punch line; skipped\n");

    // The first date compared is then empty on both sides, before any date was read.
    QTest::newRow("a punch with an empty date, first in the log")
        << in(ann, "8:00:00 AM", QString()) + in(ann, "9:00:00 AM", mon) + out(ann, "5:00:00 PM", mon) << QString()
        << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  8:00:00     8.00\n"
                          "  Week total      8:00:00     8.00\n"
                          "  Total           8:00:00     8.00\n"
                          "\n"
                          "Grand total       8:00:00     8.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,"})
        << 1 << QStringLiteral("quorvel-hours: time1.dat, line 1: the date \"\" cannot be read; skipped\n");

    // Each decimal is rounded once from the exact seconds: three times 0.33 is not 1.00.
    QTest::newRow("daily decimals that do not add up to the total")
        << in(ann, "9:00:00 AM", mon) + out(ann, "9:20:00 AM", mon) + in(ann, "9:00:00 AM", tue) +
               out(ann, "9:20:00 AM", tue) + in(ann, "9:00:00 AM", wed) + out(ann, "9:20:00 AM", wed)
        << QString() << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-12\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  0:20:00     0.33\n"
                          "  Tue 2025-03-11  0:20:00     0.33\n"
                          "  Wed 2025-03-12  0:20:00     0.33\n"
                          "  Week total      1:00:00     1.00\n"
                          "  Total           1:00:00     1.00\n"
                          "\n"
                          "Grand total       1:00:00     1.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 09:20:00,0:20:00,0:20:00,0:00:00,",
                  "Ann,2025-03-11,2025-03-09,2025-03-11 09:00:00,2025-03-11 09:20:00,0:20:00,0:20:00,0:00:00,",
                  "Ann,2025-03-12,2025-03-09,2025-03-12 09:00:00,2025-03-12 09:20:00,0:20:00,0:20:00,0:00:00,"})
        << 0 << QString();

    // Clock changes: a night is the time that passed, an hour longer in autumn and an
    // hour shorter in spring; the machine's zone (TZ) or --tz.
    const QStringList newYork{"--tz", "America/New_York"}, berlin{"--tz", "Europe/Berlin"};
    // The clocks show eight hours from 10:00 PM to 6:00 AM, but the hour from 1:00 to 2:00 runs
    // twice that night, so nine hours passed. Neither punch lies in the repeated hour, so there is
    // no doubt about either and nothing is flagged. The shift belongs to Saturday 1 November and
    // to the week that began on 26 October.
    QTest::newRow("fall-back night, New York")
        << in(ann, "10:00:00 PM", "11/1/25") + out(ann, "6:00:00 AM", "11/2/25") << QString() << newYork
        << QStringLiteral(
               "Hours from 2025-11-01 to 2025-11-01\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal\n"
               "  Sat 2025-11-01  9:00:00     9.00\n"
               "  Week total      9:00:00     9.00\n"
               "  Total           9:00:00     9.00\n"
               "\n"
               "Grand total       9:00:00     9.00\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone America/New_York, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-11-01,2025-10-26,2025-11-01 22:00:00,2025-11-02 06:00:00,9:00:00,9:00:00,0:00:00,"})
        << 0 << QString();
    // The same clock times as in autumn, but the hour from 2:00 to 3:00 is left out on 9 March, so
    // seven hours passed. The shift belongs to Saturday the 8th and so to the week of 2 March,
    // though it ends in the week that follows.
    QTest::newRow("spring-forward night, New York")
        << in(ann, "10:00:00 PM", "3/8/25") + out(ann, "6:00:00 AM", "3/9/25") << QString() << newYork
        << QStringLiteral(
               "Hours from 2025-03-08 to 2025-03-08\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal\n"
               "  Sat 2025-03-08  7:00:00     7.00\n"
               "  Week total      7:00:00     7.00\n"
               "  Total           7:00:00     7.00\n"
               "\n"
               "Grand total       7:00:00     7.00\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone America/New_York, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-08,2025-03-02,2025-03-08 22:00:00,2025-03-09 06:00:00,7:00:00,7:00:00,0:00:00,"})
        << 0 << QString();
    // The clock times are 7:52:37 apart and the repeated hour makes it 8:52:37. As a decimal, 52
    // minutes 37 seconds are 3157 / 3600 = 0.877 of an hour, so the figure is 8.88.
    QTest::newRow("the night of the example, Chicago")
        << in(ann, "10:04:23 PM", "10/31/26") + out(ann, "5:57:00 AM", "11/1/26") << QString()
        << QStringList{"--tz", "America/Chicago"}
        << QStringLiteral(
               "Hours from 2026-10-31 to 2026-10-31\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal\n"
               "  Sat 2026-10-31  8:52:37     8.88\n"
               "  Week total      8:52:37     8.88\n"
               "  Total           8:52:37     8.88\n"
               "\n"
               "Grand total       8:52:37     8.88\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone America/Chicago, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2026-10-31,2026-10-25,2026-10-31 22:04:23,2026-11-01 05:57:00,8:52:37,8:52:37,0:00:00,"})
        << 0 << QString();
    // A German office: its log's forms, its day names, its zone.
    QTest::newRow("fall-back night, Berlin, on a German machine")
        << in(ann, "22:00:00", "25.10.25") + out(ann, "06:00:00", "26.10.25") << QString("de_DE") << berlin
        << QStringLiteral(
               "Hours from 2025-10-25 to 2025-10-25\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal\n"
               "  Sa. 2025-10-25  9:00:00     9.00\n"
               "  Week total      9:00:00     9.00\n"
               "  Total           9:00:00     9.00\n"
               "\n"
               "Grand total       9:00:00     9.00\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone Europe/Berlin, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-10-25,2025-10-19,2025-10-25 22:00:00,2025-10-26 06:00:00,9:00:00,9:00:00,0:00:00,"})
        << 0 << QString();
    // Here --locale changes how the log's times and dates are read and nothing else: the day is
    // printed as "Sat" in the machine's English, where the row before it, with the machine itself
    // set to German, prints "Sa.". Ten at night to six in the morning is seven hours, as the
    // clocks go forward on 30 March.
    QTest::newRow("spring-forward night, Berlin, a German log read here with --locale")
        << in(ann, "22:00:00", "29.03.25") + out(ann, "06:00:00", "30.03.25") << QString()
        << QStringList{"--tz", "Europe/Berlin", "--locale", "de_DE"}
        << QStringLiteral(
               "Hours from 2025-03-29 to 2025-03-29\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal\n"
               "  Sat 2025-03-29  7:00:00     7.00\n"
               "  Week total      7:00:00     7.00\n"
               "  Total           7:00:00     7.00\n"
               "\n"
               "Grand total       7:00:00     7.00\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone Europe/Berlin, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-29,2025-03-23,2025-03-29 22:00:00,2025-03-30 06:00:00,7:00:00,7:00:00,0:00:00,"})
        << 0 << QString();
    // 1:30 and 1:10 are both there twice: only the first 1:30 and the second 1:10 make a
    // shift that is not negative. 1:15 to 1:45 reads shortest in either hour.
    QTest::newRow("the repeated hour, New York")
        << in(ann, "1:30:00 AM", "11/2/25") + in(bob, "1:15:00 AM", "11/2/25") + out(bob, "1:45:00 AM", "11/2/25") +
               out(ann, "1:10:00 AM", "11/2/25")
        << QString() << newYork
        << QStringLiteral(
               "Hours from 2025-11-02 to 2025-11-02\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal  Flags\n"
               "  Sun 2025-11-02  0:40:00     0.67  clock change: check this shift (in 1:30:00 AM); clock change: "
               "check this shift (out 1:10:00 AM)\n"
               "  Week total      0:40:00     0.67\n"
               "  Total           0:40:00     0.67\n"
               "\n"
               "Bob\n"
               "  Day               Hours  Decimal  Flags\n"
               "  Sun 2025-11-02  0:30:00     0.50  clock change: check this shift (in 1:15:00 AM); clock change: "
               "check this shift (out 1:45:00 AM)\n"
               "  Week total      0:30:00     0.50\n"
               "  Total           0:30:00     0.50\n"
               "\n"
               "Grand total       1:10:00     1.17\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone America/New_York, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n"
               "Flags:\n"
               "  clock change: check this shift  a punch in the hour the clocks repeat or skip at a daylight-saving "
               "change; a repeated hour is read the way that gives the shorter shift, a skipped one as the clock "
               "showed before the change.\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-11-02,2025-11-02,2025-11-02 01:30:00,2025-11-02 01:10:00,0:40:00,0:40:00,0:00:00,clock "
                  "change: check this shift (in 1:30:00 AM); clock change: check this shift (out 1:10:00 AM)",
                  "Bob,2025-11-02,2025-11-02,2025-11-02 01:15:00,2025-11-02 01:45:00,0:30:00,0:30:00,0:00:00,clock "
                  "change: check this shift (in 1:15:00 AM); clock change: check this shift (out 1:45:00 AM)"})
        << 1 << QString();
    // 2:30 never showed on the clocks: read as the clock before the change would have it.
    QTest::newRow("the skipped hour, New York")
        << in(ann, "1:30:00 AM", "3/9/25") + out(ann, "2:30:00 AM", "3/9/25") << QString() << newYork
        << QStringLiteral(
               "Hours from 2025-03-09 to 2025-03-09\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal  Flags\n"
               "  Sun 2025-03-09  1:00:00     1.00  clock change: check this shift (out 2:30:00 AM)\n"
               "  Week total      1:00:00     1.00\n"
               "  Total           1:00:00     1.00\n"
               "\n"
               "Grand total       1:00:00     1.00\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone America/New_York, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n"
               "Flags:\n"
               "  clock change: check this shift  a punch in the hour the clocks repeat or skip at a daylight-saving "
               "change; a repeated hour is read the way that gives the shorter shift, a skipped one as the clock "
               "showed before the change.\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-09,2025-03-09,2025-03-09 01:30:00,2025-03-09 02:30:00,1:00:00,1:00:00,0:00:00,clock "
                  "change: check this shift (out 2:30:00 AM)"})
        << 1 << QString();
    // The first argument is not for the program: report() takes it off the list and puts the zone
    // into TZ. The result must be the nine hours that --tz gives for the same night, and the
    // legend must name the zone found that way.
    QTest::newRow("the machine's own zone")
        << in(ann, "10:00:00 PM", "11/1/25") + out(ann, "6:00:00 AM", "11/2/25") << QString()
        << QStringList{"TZ=America/New_York"}
        << QStringLiteral(
               "Hours from 2025-11-01 to 2025-11-01\n"
               "\n"
               "Ann\n"
               "  Day               Hours  Decimal\n"
               "  Sat 2025-11-01  9:00:00     9.00\n"
               "  Week total      9:00:00     9.00\n"
               "  Total           9:00:00     9.00\n"
               "\n"
               "Grand total       9:00:00     9.00\n"
               "\n"
               "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
               "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not add up to "
               "them exactly.\n"
               "Shifts are the time that passed in the time zone America/New_York, counted on the day they began.\n"
               "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-11-01,2025-10-26,2025-11-01 22:00:00,2025-11-02 06:00:00,9:00:00,9:00:00,0:00:00,"})
        << 0 << QString();

    // Logs made elsewhere.
    const QByteArray britishLog = in(ann, "09:00:00", "10/03/2025") + out(ann, "17:30:00", "10/03/2025");
    // The same shift as in the British log, in the forms of en_US. The pair is read under three
    // combinations of machine and option to show where the forms to read by come from.
    const QByteArray americanLog = in(ann, "9:00:00 AM", mon) + out(ann, "5:30:00 PM", mon);
    // Read as British, 10/03/2025 is 10 March and 17:30 needs no PM, which gives 9:00 to 17:30 or
    // 8:30:00. The day's name and the layout stay those of the machine.
    QTest::newRow("a British log read here with --locale")
        << britishLog << QString() << QStringList{"--locale", "en_GB"}
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  8:30:00     8.50\n"
                          "  Week total      8:30:00     8.50\n"
                          "  Total           8:30:00     8.50\n"
                          "\n"
                          "Grand total       8:30:00     8.50\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:30:00,8:30:00,8:30:00,0:00:00,"})
        << 0 << QString();
    // The machine's default is en_GB and no --locale is given, yet the log's American forms are
    // read and nothing is skipped. A reader that tried the machine's own forms and no others would
    // refuse both lines.
    QTest::newRow("an American log on a British machine")
        << americanLog << QString("en_GB") << none
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  8:30:00     8.50\n"
                          "  Week total      8:30:00     8.50\n"
                          "  Total           8:30:00     8.50\n"
                          "\n"
                          "Grand total       8:30:00     8.50\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:30:00,8:30:00,8:30:00,0:00:00,"})
        << 0 << QString();
    // Under en_US the date 10/03/2025 could be taken for 3 October. It is refused because that
    // form writes two digits for the year, so the log gives two messages and no hours and not a
    // report about the wrong day. The status is 1 although there is nothing to flag.
    QTest::newRow("a British log without --locale")
        << britishLog << QString() << none
        << QStringLiteral("No punches in the log.\n"
                          "\n"
                          "Grand total  0:00:00  0.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags"}) << 1
        << QStringLiteral("quorvel-hours: time1.dat, line 1: the date \"10/03/2025\" cannot be read; skipped\n"
                          "quorvel-hours: time1.dat, line 3: the date \"10/03/2025\" cannot be read; skipped\n");

    // Rounding: 8:53 to 12:02 and 12:31 to 5:07:30, exactly 7:45:30.
    const QByteArray roundingLog = in(ann, "8:53:00 AM", mon) + out(ann, "12:02:00 PM", mon) +
                                   in(ann, "12:31:00 PM", mon) + out(ann, "5:07:30 PM", mon);
    // 8:53 goes to 9:00, being 7 minutes from it and 8 from 8:45; 12:02 goes to 12:00 and 12:31 to
    // 12:30. 5:07:30 lies exactly half way and goes up to 5:15. That makes 3:00 and 4:45, so
    // 7:45:00. The difference is -30 seconds, which as a decimal is -0.0083 and shows as -0.01.
    // Regular hours in the CSV are taken from the rounded figure.
    QTest::newRow("rounded to the nearest quarter, half way up")
        << roundingLog << QString() << QStringList{"--round", "15"}
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal   Rounded  Decimal\n"
                          "  Mon 2025-03-10  7:45:30     7.76   7:45:00     7.75\n"
                          "  Week total      7:45:30     7.76   7:45:00     7.75\n"
                          "  Total           7:45:30     7.76   7:45:00     7.75\n"
                          "  Difference                        -0:00:30    -0.01\n"
                          "\n"
                          "Grand total       7:45:30     7.76   7:45:00     7.75\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Rounded: each punch rounded to the nearest 15 minutes before its shift is measured; "
                          "Difference is the rounded total less the exact one.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Rounded hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 08:53:00,2025-03-10 17:07:30,7:45:30,7:45:00,7:45:00,0:00:00,"})
        << 0 << QString();
    // Each punch goes up to the next multiple of six minutes: 8:54 to 12:06 is 3:12, and 12:36 to
    // 5:12 is 4:36, together 7:48:00. Rounding up moves the clock-ins later too, so it does not
    // always lengthen a shift; here it adds 150 seconds, which is 0.04 of an hour.
    QTest::newRow("rounded up to 6 minutes")
        << roundingLog << QString() << QStringList{"--round", "6,up"}
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal   Rounded  Decimal\n"
                          "  Mon 2025-03-10  7:45:30     7.76   7:48:00     7.80\n"
                          "  Week total      7:45:30     7.76   7:48:00     7.80\n"
                          "  Total           7:45:30     7.76   7:48:00     7.80\n"
                          "  Difference                        +0:02:30    +0.04\n"
                          "\n"
                          "Grand total       7:45:30     7.76   7:48:00     7.80\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Rounded: each punch rounded up to a whole 6 minutes before its shift is measured; "
                          "Difference is the rounded total less the exact one.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Rounded hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 08:53:00,2025-03-10 17:07:30,7:45:30,7:48:00,7:48:00,0:00:00,"})
        << 0 << QString();
    // Down to ten minutes gives 8:50 to 12:00, which is 3:10, and 12:30 to 5:00, which is 4:30,
    // together 7:40:00. The difference of -330 seconds is -0.0917 of an hour and shows as -0.09.
    QTest::newRow("rounded down to 10 minutes")
        << roundingLog << QString() << QStringList{"--round", "10,down"}
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal   Rounded  Decimal\n"
                          "  Mon 2025-03-10  7:45:30     7.76   7:40:00     7.67\n"
                          "  Week total      7:45:30     7.76   7:40:00     7.67\n"
                          "  Total           7:45:30     7.76   7:40:00     7.67\n"
                          "  Difference                        -0:05:30    -0.09\n"
                          "\n"
                          "Grand total       7:45:30     7.76   7:40:00     7.67\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may not "
                          "add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Rounded: each punch rounded down to a whole 10 minutes before its shift is measured; "
                          "Difference is the rounded total less the exact one.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n")
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Rounded hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 08:53:00,2025-03-10 17:07:30,7:45:30,7:40:00,7:40:00,0:00:00,"})
        << 0 << QString();
}

// Runs one row. The log is written under its usual name, runHours reads it in this process with
// --csv placed before the row's own arguments, and the table, CSV, messages and status are
// compared as wholes. Then the CSV is added up again and held against the table's grand total,
// which ties the two outputs to each other as well as to the expected texts.
void TestHours::report() {
    QFETCH(QByteArray, log);
    QFETCH(QString, locale);
    QFETCH(QStringList, args);
    QFETCH(QString, table);
    QFETCH(QByteArray, csv);
    QFETCH(int, status);
    QFETCH(QString, errors);

    writeFile(kTimeLogName, log);
    // The rows share this file name. Without the removal a run that wrote no CSV could be judged
    // by the file of the row before it.
    QFile::remove(QStringLiteral("report.csv"));
    // As the program's start sets it from the machine's settings.
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    // takeFirst() removes the marker as it reads it, and mid(3) drops the "TZ=", so the program is
    // given the remaining arguments alone.
    if (!args.isEmpty() && args.front().startsWith(QLatin1String("TZ=")))
        qputenv("TZ", args.takeFirst().mid(3).toUtf8());
    const Outcome o = runHere(QStringList{QStringLiteral("--csv"), QStringLiteral("report.csv")} + args);
    // The locale and the zone are set back before the first comparison. A comparison that fails
    // returns from the function at once, and the rows after it would otherwise run under this
    // row's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("TZ", "UTC");
    const QByteArray written = readFile(QStringLiteral("report.csv"));
    QCOMPARE(o.out, table);
    QCOMPARE(written, csv);
    QCOMPARE(o.err, errors);
    QCOMPARE(o.status, status);

    // A spreadsheet summing the CSV's hours gets the report's grand totals.
    const QList<QStringList> rows = csvRows(written);
    // Takes the rest of the "Grand total" line and splits it at the spaces. The first two figures
    // are the exact hours and their decimal; in a report with rounding the next two are the
    // rounded hours and theirs. So index 0 is the exact total, and index 2 is the rounded one, but
    // without rounding index 2 may be regular hours or not exist.
    const QStringList grand =
        o.out.section(QStringLiteral("Grand total"), 1).section(u'\n', 0, 0).split(u' ', Qt::SkipEmptyParts);
    // Adds up one column as whole seconds, starting at row 1 because row 0 holds the names. The
    // column has to exist, since its index is used unchecked; the callers look for the optional
    // ones first.
    const auto columnSum = [&](const QString& name) {
        const qsizetype column = rows.front().indexOf(name);
        qint64 sum = 0;
        for (qsizetype r = 1; r < rows.size(); ++r)
            sum += secondsOf(rows[r].at(column));
        return ReportText::hoursText(sum);
    };
    const bool rounded = rows.front().contains(QStringLiteral("Rounded hours"));
    QCOMPARE(columnSum(QStringLiteral("Exact hours")), grand.at(0));
    if (rounded)
        QCOMPARE(columnSum(QStringLiteral("Rounded hours")), grand.at(2));
    // Every paid hour is regular, overtime or double time, once.
    qint64 paid = 0;
    // The paid hours must add up to the rounded total when there is one and to the exact total
    // otherwise. In the row with sixteen hours and a second, 40:00:00 regular and 0:30:01 overtime
    // make 40:30:01. An hour counted under two headings, or under none, would break the sum.
    for (const QString& name :
         {QStringLiteral("Regular hours"), QStringLiteral("Overtime hours"), QStringLiteral("Double time hours")}) {
        if (rows.front().contains(name))
            paid += secondsOf(columnSum(name));
    }
    QCOMPARE(ReportText::hoursText(paid), grand.at(rounded ? 2 : 0));
}

void TestHours::readsWhatTheClockWritesInEveryLocale() {
    // Whatever the locale, the reader must give back the time and date the clock wrote,
    // or refuse a text the code page spoilt ('?'); it must never read a wrong one.
    QList<QTime> times;
    // A step of an hour and seven seconds touches all 24 hours of the day and changes the seconds
    // each time: 0:00:00, 1:00:07, 2:00:14 and so on.
    for (int s = 0; s < 86400; s += 3607)
        times << QTime(0, 0).addSecs(s);
    // The moments where a 12-hour clock changes between AM and PM, and both ends of the day, which
    // the steps above could miss.
    times << QTime(0, 0) << QTime(11, 59, 59) << QTime(12, 0) << QTime(23, 59, 59);
    QList<QDate> dates;
    // A span of exactly a hundred years, so each two-digit year stands for one date. The step of
    // 97 days is no whole number of weeks or months, so the dates move through days and months of
    // one and two digits.
    for (QDate d(1969, 1, 1); d.year() <= 2068; d = d.addDays(97))
        dates << d;
    // Adds both ends of the hundred years, the turn from 99 to 00, and the leap day of 2000.
    dates << QDate(2000, 2, 29) << QDate(1969, 1, 1) << QDate(2068, 12, 31) << QDate(1999, 12, 31) << QDate(2000, 1, 1);

    QStringList clean; // locales whose every text survived the code page
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        // The readers take no locale as an argument, so they are made anew after each change of
        // the default. Readers kept from an earlier turn of the loop would be matched against
        // texts written in another locale's forms.
        const PatternReader timeReader = PatternReader::punchTimes();
        const PatternReader dateReader = PatternReader::punchDates();
        QVERIFY2(timeReader.usable() && dateReader.usable(), qPrintable(locale.name()));
        bool spoilt = false;
        for (const QTime& t : times) {
            // Sends the text through the code page and back, as the log does. A character the code
            // page lacks comes back as '?', so the text tested is the one the report would find in
            // the file.
            const QString text = TextCodec::decode(TextCodec::encode(longTimeText(t)));
            const std::optional<QTime> read = timeReader.time(text);
            spoilt = spoilt || text.contains(u'?');
            // Two outcomes pass: the time that was written, or no reading at all when the text
            // holds a '?'. A wrong time fails even for a spoilt text, and a refusal fails for a
            // text that survived.
            QVERIFY2(read ? *read == t : text.contains(u'?'), qPrintable(locale.name() + u' ' + text));
        }
        // A four-digit year reads any date; a two-digit one the hundred years of the rule.
        for (const QDate& d : dates) {
            const QString text = TextCodec::decode(TextCodec::encode(shortDateText(d)));
            const std::optional<QDate> read = dateReader.date(text);
            spoilt = spoilt || text.contains(u'?');
            QVERIFY2(read ? *read == d : text.contains(u'?'), qPrintable(locale.name() + u' ' + text));
        }
        // One spoilt time or date keeps a locale off this list. Since the checks above accept a
        // refusal just for spoilt texts, a locale that is on the list had every one of its texts
        // read back correctly.
        if (!spoilt)
            clean << locale.name();
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The offices this is for: their texts must all have been read, not merely refused.
    for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "it_IT", "nl_NL", "sv_SE", "pt_BR"})
        QVERIFY2(clean.contains(QLatin1String(name)), name);
}

// The texts follow the en_US forms: a 12-hour clock with seconds, and month, day and two-digit
// year. An empty expected text means the reader must give nothing. Most of the rows are close to a
// valid text, because a lenient parser would turn them into a plausible but wrong punch.
void TestHours::readsTimesAndDatesStrictly_data() {
    QTest::addColumn<bool>("isTime");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // ISO, or empty when it must be refused

    // On a 12-hour clock the hour 12 counts as 0, so 12:00:00 AM is 00:00:00, while 12:30:00 PM
    // stays 12:30:00.
    QTest::newRow("midnight") << true << "12:00:00 AM"
                              << "00:00:00";
    QTest::newRow("noon") << true << "12:30:00 PM"
                          << "12:30:00";
    QTest::newRow("evening") << true << "11:59:59 PM"
                             << "23:59:59";
    QTest::newRow("hour 0 on a 12-hour clock") << true << "0:30:00 AM"
                                               << "";
    QTest::newRow("hour 13 on a 12-hour clock") << true << "13:00:00 PM"
                                                << "";
    QTest::newRow("minute 60") << true << "9:60:00 AM"
                               << "";
    // The hour may have one digit, but minutes and seconds are written with two. Accepting
    // "9:05:7" could read a line that was cut or damaged.
    QTest::newRow("one-digit seconds") << true << "9:05:7 AM"
                                       << "";
    QTest::newRow("no AM or PM") << true << "9:05:07"
                                 << "";
    QTest::newRow("unknown AM text") << true << "9:05:07 XM"
                                     << "";
    QTest::newRow("trailing text") << true << "9:05:07 AMX"
                                   << "";
    QTest::newRow("empty time") << true << ""
                                << "";

    QTest::newRow("nineties") << false << "3/14/98"
                              << "1998-03-14";
    // Two-digit years cover 1969 to 2068: 69 is the lowest and becomes 1969, and 68 is the highest
    // and becomes 2068. These two rows stand on either side of the seam, where an error of one
    // would move a date by a hundred years.
    QTest::newRow("first year of the window") << false << "1/1/69"
                                              << "1969-01-01";
    QTest::newRow("last year of the window") << false << "12/31/68"
                                             << "2068-12-31";
    QTest::newRow("leap day of 2000") << false << "2/29/00"
                                      << "2000-02-29";
    // 29 February exists in 2000 and not in 2025, so the pair shows that the full date is checked
    // after the century has been added, and not just that the day is at most 31.
    QTest::newRow("no leap day in 2025") << false << "2/29/25"
                                         << "";
    QTest::newRow("month 13") << false << "13/1/25"
                              << "";
    QTest::newRow("four-digit year where two are written") << false << "3/14/1998"
                                                           << "";
    QTest::newRow("day missing") << false << "3//25"
                                 << "";
}

void TestHours::readsTimesAndDatesStrictly() {
    QFETCH(bool, isTime);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (isTime) {
        // A refusal becomes a null string, and QCOMPARE treats that as equal to the empty expected
        // text. The ISO form makes the comparison independent of the locale whose forms were read.
        const std::optional<QTime> t = PatternReader::punchTimes().time(text);
        QCOMPARE(t ? t->toString(Qt::ISODate) : QString(), expected);
    } else {
        const std::optional<QDate> d = PatternReader::punchDates().date(text);
        QCOMPARE(d ? d->toString(Qt::ISODate) : QString(), expected);
    }
}

// An empty name stands for a line that must be refused, and the other columns are then not looked
// at. No row expects a punch with an empty name, so the marker cannot be confused with a result.
void TestHours::splitsAtTheLastAction_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // empty: no punch line
    QTest::addColumn<bool>("clockedIn");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    QTest::newRow("plain") << "Ann >> Clocked in at  9:05:07 AM On ->    3/14/98"
                           << "Ann" << true << "9:05:07 AM"
                           << "3/14/98";
    // Two actions stand on the line. The last one counts, so what comes before it, the first
    // action included, is the name, and the punch is a clock-out.
    QTest::newRow("an action inside the name") << "A >> Clocked in at  B >> Clocked out at  5:00:00 PM On ->    3/14/98"
                                               << "A >> Clocked in at  B" << false << "5:00:00 PM"
                                               << "3/14/98";
    // The " On -> " stands inside the name and there is none after the action. A search over the
    // whole line would find it and cut the line in the wrong place, so the marker has to be looked
    // for behind the action.
    QTest::newRow("the date marker only in the name") << "A On ->     >> Clocked in at  9:05:07 AM"
                                                      << "" << false << ""
                                                      << "";
    // An action with nothing before it names no one, so the line is refused although its time and
    // date are sound.
    QTest::newRow("no name") << " >> Clocked in at  9:05:07 AM On ->    3/14/98"
                             << "" << false << ""
                             << "";
    QTest::newRow("header") << " New Time Clock Record starting...  3/14/98"
                            << "" << false << ""
                            << "";
    // Bytes of the code page's upper half next to the markers: none of them may pass
    // for the ASCII the byte reading looks for.
    QTest::newRow("code-page name and date")
        << QString::fromUtf8("Zoë ›› >> Clocked out at  5:00:00 PM On ->    Mär·14") << QString::fromUtf8("Zoë ››")
        << false << "5:00:00 PM" << QString::fromUtf8("Mär·14");
    // The arrow starts with a single angle quote that only looks like '>'. The marker has to match
    // byte for byte, so there is no action here and the line is refused.
    QTest::newRow("a look-alike arrow") << QString::fromUtf8("Ann ›> Clocked in at  9:05:07 AM On ->    3/14/98") << ""
                                        << false << ""
                                        << "";
}

void TestHours::splitsAtTheLastAction() {
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(bool, clockedIn);
    QFETCH(QString, time);
    QFETCH(QString, date);
    // The log's bytes are split, and only the pieces decoded.
    const QByteArray bytes = TextCodec::encode(line);
    // The parts are views into the bytes and hold no copy, which is why the encoded line is kept
    // in a variable that lives until the last comparison. Splitting a temporary would leave the
    // views pointing at freed memory.
    const std::optional<PunchLineBytes> parts = splitPunchLine(QByteArrayView(bytes));
    QCOMPARE(parts.has_value(), !name.isEmpty());
    // The start-up's reading of the last line must agree.
    const std::optional<LastPunch> last = parsePunchLine(QByteArrayView(bytes));
    QCOMPARE(last.has_value(), !name.isEmpty());
    // For a line that must be refused the test is complete here: both readers have been checked to
    // give nothing, and the parts below would not exist.
    if (!parts)
        return;
    QCOMPARE(TextCodec::decode(parts->name.toByteArray()), name);
    QCOMPARE(parts->clockedIn, clockedIn);
    QCOMPARE(TextCodec::decode(parts->timeText.toByteArray()), time);
    QCOMPARE(TextCodec::decode(parts->dateText.toByteArray()), date);
    QCOMPARE(last->name, name);
    QCOMPARE(last->clockedIn, clockedIn);
}

void TestHours::readsTheSameWhateverTheBlockSize() {
    // Line ends, a CR LF split between blocks, and a damaged line must come out the same
    // when a block ends anywhere.
    const QString mon = QStringLiteral("3/10/25");
    const QByteArray log = TextCodec::encode(kLongHeader) + "\r\n\r\n" + in("Jos\u00e9", "9:00:00 AM", mon) +
                           in("Bob", "9:01:00 AM", mon) + QByteArray("Bob >> Clocked out\r\n\r\n") +
                           out("Jos\u00e9", "5:00:00 PM", mon) + out("Bob", "5:02:03 PM", mon) +
                           in("Bob", "6:00:00 PM", mon) +
                           QByteArray("\n\nBob >> Clocked out at  11:00:00 PM On ->    3/10/25");
    writeFile(QStringLiteral("blocks.dat"), log);
    QStringList wholeSkipped;
    // A block of 1 MB holds the whole log, so this run has no seams and serves as the reference.
    // The checks after it make sure that the reference itself is right before other runs are
    // compared with it.
    const QString whole = reportWithBlocks(QStringLiteral("blocks.dat"), 1 << 20, &wholeSkipped);
    QCOMPARE(wholeSkipped, QStringList{QStringLiteral("7: not a punch line")});
    QVERIFY2(whole.contains(QStringLiteral("  Mon 2025-03-10  13:01:03")), qPrintable(whole));
    // Blocks of one byte put a seam between any two bytes, so each CR is parted from its LF. The
    // other sizes move the seams to different places in names, markers and times.
    for (const qsizetype size : {1, 2, 3, 7, 13, 64, 100}) {
        QStringList skipped;
        QCOMPARE(reportWithBlocks(QStringLiteral("blocks.dat"), size, &skipped), whole);
        QCOMPARE(skipped, wholeSkipped);
    }
}

void TestHours::skipsAnOverlongLineWithoutHoldingIt() {
    const QString mon = QStringLiteral("3/10/25");
    // Ten characters over the limit. The first long line lies between Ann's two punches and the
    // second ends the file without a line end, so both ways of leaving such a line are covered.
    const QByteArray longLine(LogReader::kLongestLine + 10, 'x');
    writeFile(QStringLiteral("long.dat"), in("Ann", "9:00:00 AM", mon) + longLine + "\r\n\r\n" + "oops\r\n" +
                                              out("Ann", "5:00:00 PM", mon) + longLine);
    for (const qsizetype size : {4096, 256 * 1024}) {
        QStringList skipped;
        const QString table = reportWithBlocks(QStringLiteral("long.dat"), size, &skipped);
        const QString tooLong = QStringLiteral("longer than %1 characters").arg(LogReader::kLongestLine);
        QCOMPARE(skipped, (QStringList{"3: " + tooLong, QStringLiteral("5: not a punch line"), "8: " + tooLong}));
        QVERIFY2(table.contains(QStringLiteral("  Mon 2025-03-10  8:00:00")), qPrintable(table));
    }
}

// The longest name a card gives the clock makes a punch line the report still reads.
void TestHours::readsThePunchesOfTheLongestName() {
    // The name has as many characters as RosterFile reads from a card. The times and the date are
    // the longest that en_US writes, two digits in every place, so the line is as long as such a
    // log can make it. The shift runs from the day's first second to its last, 23:59:59.
    const QString name(RosterFile::kMaxRead, u'N');
    writeFile(QStringLiteral("long.dat"), in(name, "12:00:00 AM", "12/31/25") + out(name, "11:59:59 PM", "12/31/25"));
    for (const qsizetype size : {4096, 256 * 1024}) {
        QStringList skipped;
        const QString table = reportWithBlocks(QStringLiteral("long.dat"), size, &skipped);
        QCOMPARE(skipped, QStringList());
        QVERIFY2(table.contains(QStringLiteral("Grand total       23:59:59")), qPrintable(table.right(200)));
    }
}

// A log long enough to be cut up on worker threads: more names than the readers' first
// tables hold, names and times alike but for their middle bytes, lines to skip, a line
// too long to hold, days going by. Whatever the threads and blocks, the same report and
// the same skipped lines, and the hours the log was made with.
void TestHours::readsTheSameOnWorkerThreads() {
    QStringList names;
    // The 150 names have the same length, beginning and end and differ in three digits in the
    // middle. A reader that told names apart by their length and outer bytes would mix them up and
    // give wrong hours.
    for (int i = 0; i < 150; ++i)
        names << QStringLiteral("Emp%1loyee").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("Alexandra Beatrix %1 Montgomery-Smith").arg(i);
    // Short names, one of them with the " >> " that also stands before an action. With the 150 and
    // the 5 above they make 157 names, and "Night Owl" joins them on each day.
    names << QStringLiteral("Ann") << QStringLiteral("Quinn >> Q");
    QByteArray log = TextCodec::encode(kLongHeader) + "\r\n\r\n";
    qint64 expected = 0;
    int junk = 0;
    for (int d = 0; d < 12; ++d) {
        const QString date = shortDateText(QDate(2025, 3, 1).addDays(d));
        struct Punch {
            int at;
            QString name;
            bool in;
        };
        std::vector<Punch> day;
        // The same clock reading in the morning and at night: texts alike but for AM and PM.
        const int early = 2 * 3600 + d * 61;
        day.push_back({early, QStringLiteral("Night Owl"), true});
        day.push_back({early + 12 * 3600, QStringLiteral("Night Owl"), false});
        expected += 12 * 3600;
        for (int i = 0; i < names.size(); ++i) {
            // The start is at most 43599 seconds into the day and the length at most 30059, so the
            // last possible clock-out is at 73658, about 8:27 in the evening. No shift runs past
            // midnight, addSecs() does not wrap, and the expected total is simply the sum of the
            // lengths. The factors spread the names over the day so that their shifts overlap.
            const int at = 3600 + (i * 37 + d * 101) % 40000, length = 60 + (i * 13 + d * 7) % 30000;
            day.push_back({at, names[i], true});
            day.push_back({at + length, names[i], false});
            expected += length;
        }
        // The clock writes punches as they happen, so the day is put in order of time before it is
        // written; otherwise most lines would look like a clock set back. The stable sort keeps
        // punches of the same second in the order they were added, so the log is the same on every
        // run.
        std::stable_sort(day.begin(), day.end(), [](const Punch& a, const Punch& b) { return a.at < b.at; });
        for (std::size_t k = 0; k < day.size(); ++k) {
            log += punch(day[k].name, day[k].in, longTimeText(QTime(0, 0).addSecs(day[k].at)), date);
            // A day has 158 names with two punches each, so 316 punches, and k is 0, 97, 194 and
            // 291 for a junk line: four a day and 48 in all. The running number makes each of them
            // different. They have no empty line after them, which also breaks the regular pattern
            // of two lines to an entry.
            if (k % 97 == 0) {
                log += "not a punch " + QByteArray::number(++junk) + "\r\n";
            }
        }
        // One line over the limit, half way through the log, so that it may fall to any of the
        // threads and lie across many small blocks.
        if (d == 5)
            log += QByteArray(LogReader::kLongestLine + 5, 'x') + "\r\n";
    }
    writeFile(QStringLiteral("threads.dat"), log);

    // Does one complete read with a given number of workers and a block size. A fresh report and
    // reader are made each time, so nothing carries over between runs, and the number of workers
    // is set before read() starts.
    const auto readWith = [](int workers, qsizetype blockSize, QStringList* skipped) {
        HoursReport report;
        LogReader reader(
            report,
            [&](qint64 number, const QString& why) { *skipped << QStringLiteral("%1: %2").arg(number).arg(why); },
            blockSize);
        reader.setWorkers(workers);
        const int fd = ::open("threads.dat", O_RDONLY);
        int code = 0;
        const bool ok = fd >= 0 && reader.read(fd, &code);
        if (fd >= 0)
            ::close(fd);
        report.finish();
        return ok ? ReportText::table(report.summary(QDate(), QDate())) : QStringLiteral("read failed");
    };
    QStringList firstSkipped;
    // No workers and large blocks give the reference. It is checked on its own first: 48 junk
    // lines, one line too long, no other reason for a skip, and the hours the log was made with.
    // Comparing the threaded runs with it alone would not notice a mistake they all share.
    const QString first = readWith(0, 256 * 1024, &firstSkipped);
    QCOMPARE(firstSkipped.filter(QStringLiteral(": not a punch line")).size(), junk);
    QCOMPARE(firstSkipped.filter(QStringLiteral(": longer than %1 characters").arg(LogReader::kLongestLine)).size(), 1);
    QCOMPARE(firstSkipped.size(), junk + 1);
    // simplified() turns the padding into single spaces, so the total can be looked for at the
    // start of the line. The space added after the expected hours makes sure the whole figure
    // matches and not just its beginning.
    QVERIFY2(first.contains(QStringLiteral("Grand total  ")) && first.section(QStringLiteral("Grand total"), 1)
                                                                    .simplified()
                                                                    .startsWith(ReportText::hoursText(expected) + u' '),
             qPrintable(first.section(QStringLiteral("Grand total"), 1).left(80)));
    // Nine runs. Blocks of 100 bytes hold one or two lines, so almost every block begins or ends
    // inside a line, while the large ones give each worker long stretches. The skipped lines are
    // compared as a list, so their order and numbers must not depend on which thread was ready
    // first.
    for (const int workers : {1, 3, 8}) {
        for (const qsizetype blockSize : {100, 4096, 256 * 1024}) {
            QStringList skipped;
            QCOMPARE(readWith(workers, blockSize, &skipped), first);
            QCOMPARE(skipped, firstSkipped);
        }
    }

    // Punches handed on rather than added up come in the log's order all the same.
    const auto punchesWith = [](int workers) {
        // This reader is given a function and no report. The function appends to a plain list
        // without a lock, so the test relies on the punches being handed over one at a time, even
        // when workers cut up the log. An empty Skipped leaves the damaged lines unreported.
        QStringList punches;
        LogReader reader(
            [&](QStringView name, bool clockedIn, const QDate& date, const QTime& time) {
                punches << QStringLiteral("%1 %2 %3 %4")
                               .arg(name, clockedIn ? QStringLiteral("in") : QStringLiteral("out"),
                                    date.toString(Qt::ISODate), time.toString(Qt::ISODate));
            },
            LogReader::Skipped(), 4096);
        reader.setWorkers(workers);
        const int fd = ::open("threads.dat", O_RDONLY);
        int code = 0;
        if (fd < 0 || !reader.read(fd, &code))
            punches << QStringLiteral("read failed");
        if (fd >= 0)
            ::close(fd);
        return punches;
    };
    const QStringList inOrder = punchesWith(0);
    // Twelve days, 157 names and Night Owl, a clock-in and a clock-out each: 12 * 158 * 2 = 3792
    // punches. A failed read adds a line of its own to the list and breaks the count.
    QCOMPARE(inOrder.size(), 12 * (names.size() + 1) * 2);
    QCOMPARE(punchesWith(4), inOrder);
}

// The log is read on its bytes, never decoded: every rendering the clock writes, in every
// locale, reads from its bytes as from its text, and a damaged one is refused the same.
void TestHours::readsBytesAsTheTextTheyDecodeTo() {
    // A few values are enough here, as the meaning of the texts is tested elsewhere. These cover
    // midnight, noon, one and two digits, a leap day and both ends of the years that two digits
    // can stand for.
    QList<QTime> times{QTime(0, 0), QTime(9, 5, 7), QTime(12, 0), QTime(13, 30, 59), QTime(23, 59, 59)};
    QList<QDate> dates{QDate(1969, 1, 1), QDate(2000, 2, 29), QDate(2025, 3, 9), QDate(2068, 12, 31)};
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        const PatternReader timeReader = PatternReader::punchTimes();
        const PatternReader dateReader = PatternReader::punchDates();
        for (const QTime& t : times) {
            const QByteArray bytes = TextCodec::encode(longTimeText(t));
            // Three versions of each time: as written, with the last byte cut off, and with one
            // byte too many. The damaged ones need not be refused in every locale; what counts is
            // that the byte reader and the text reader agree. Two empty results are equal, so
            // agreeing on a refusal passes as well.
            for (const QByteArray& b : {bytes, bytes.chopped(1), bytes + 'x'}) {
                const std::optional<QTime> fromText = timeReader.time(TextCodec::decode(b));
                QVERIFY2(timeReader.time(QByteArrayView(b)) == fromText,
                         qPrintable(locale.name() + u' ' + QString::fromLatin1(b)));
            }
        }
        for (const QDate& d : dates) {
            const QByteArray bytes = TextCodec::encode(shortDateText(d));
            // The extra byte is a digit here, because after a date that ends in its year a digit
            // is the harder case: "3/9/251" must not be read by one reader as the year 25 and
            // refused by the other.
            for (const QByteArray& b : {bytes, bytes.chopped(1), bytes + '1'}) {
                const std::optional<QDate> fromText = dateReader.date(TextCodec::decode(b));
                QVERIFY2(dateReader.date(QByteArrayView(b)) == fromText,
                         qPrintable(locale.name() + u' ' + QString::fromLatin1(b)));
            }
        }
    }
    // The tests after this one build their logs and expected texts in en_US, and the loop has left
    // the last locale of the list as the default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestHours::figuresAsText_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("decimal");

    QTest::newRow("nothing") << qint64(0) << "0:00:00"
                             << "0.00";
    QTest::newRow("a second") << qint64(1) << "0:00:01"
                              << "0.00";
    // A hundredth of an hour is 36 seconds, so 18 seconds is exactly half of one and rounds up to
    // 0.01. One second, in the row before, is far below that and gives 0.00.
    QTest::newRow("half a hundredth goes up") << qint64(18) << "0:00:18"
                                              << "0.01";
    QTest::newRow("a working day") << qint64(8 * 3600 + 5 * 60) << "8:05:00"
                                   << "8.08";
    // 3599 seconds are 0.9997 of an hour. The decimal goes up to 1.00 while the exact form stays
    // at 0:59:59, so the two columns of a report may seem to disagree by design.
    QTest::newRow("the last second of an hour") << qint64(3599) << "0:59:59"
                                                << "1.00";
    // -420 seconds are -0.1167 of an hour, rounded to -0.12. The exact form needs the sign in
    // front of a zero hour, which it would lose if the hours were written as a plain number.
    QTest::newRow("a rounding taken off") << qint64(-7 * 60) << "-0:07:00"
                                          << "-0.12";
    // -17 seconds are less than half a hundredth and round to zero, and a zero is written without
    // a minus sign. The exact form beside it keeps the sign, because there the 17 seconds can
    // still be seen.
    QTest::newRow("too little to show as negative") << qint64(-17) << "-0:00:17"
                                                    << "0.00";
    // 34293 whole hours are 123454800 seconds, and the 1989 left over are 33 minutes and 9
    // seconds. The hours are not cut into days and may take five digits.
    QTest::newRow("years of hours") << qint64(123456789) << "34293:33:09"
                                    << "34293.55";
}

void TestHours::figuresAsText() {
    QFETCH(qint64, seconds);
    QFETCH(QString, hours);
    QFETCH(QString, decimal);
    QCOMPARE(ReportText::hoursText(seconds), hours);
    QCOMPARE(ReportText::decimalText(seconds), decimal);
}

void TestHours::commandLine_data() {
    QTest::addColumn<QByteArray>("log"); // empty: no log at all
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errors");

    const QByteArray shift = in("Ann", "9:00:00 AM", "3/10/25") + out("Ann", "5:00:00 PM", "3/10/25");
    QTest::newRow("nothing to flag") << shift << QStringList() << 0 << QString();
    QTest::newRow("flagged") << shift + in("Ann", "9:00:00 AM", "3/11/25") << QStringList() << 1 << QString();
    QTest::newRow("a line skipped") << shift + "junk\r\n"
                                    << QStringList() << 1
                                    << "quorvel-hours: time1.dat, line 5: not a punch line; skipped\n";
    QTest::newRow("no log") << QByteArray() << QStringList() << 2
                            << "quorvel-hours: cannot read time1.dat: No such file or directory\n";
    QTest::newRow("a log named that is not there")
        << shift << QStringList{"time1.bak"} << 2
        << "quorvel-hours: cannot read time1.bak: No such file or directory\n";
    QTest::newRow("a folder for a log") << shift << QStringList{"."} << 2
                                        << "quorvel-hours: cannot read .: not a regular file\n";
    // The two names are spelled differently and lead to one file, so comparing the arguments as
    // text would not find it. The run is refused, since going on would count the hours twice.
    QTest::newRow("the same log twice")
        << shift << QStringList{"time1.dat", "./time1.dat"} << 2
        << "quorvel-hours: time1.dat and ./time1.dat are the same log; its hours would count twice\n";
    QTest::newRow("a date in the log's own form")
        << shift << QStringList{"--from", "3/10/25"} << 2
        << "quorvel-hours: --from: \"3/10/25\" is not a date; give it as yyyy-mm-dd\n";
    QTest::newRow("no such day") << shift << QStringList{"--to", "2025-02-29"} << 2
                                 << "quorvel-hours: --to: \"2025-02-29\" is not a date; give it as yyyy-mm-dd\n";
    QTest::newRow("from after to") << shift << QStringList{"--from", "2025-03-11", "--to", "2025-03-10"} << 2
                                   << "quorvel-hours: --from 2025-03-11 is after --to 2025-03-10\n";
    QTest::newRow("an option we do not have")
        << shift << QStringList{"--week"} << 2 << "quorvel-hours: Unknown option 'week'. (see --help)\n";
    // The check has to come before anything is written: commandLine() compares the log's bytes
    // afterwards, so a refusal that came too late would show as a damaged log.
    QTest::newRow("the CSV onto the log") << shift << QStringList{"--csv", "time1.dat"} << 2
                                          << "quorvel-hours: --csv time1.dat would overwrite the log time1.dat\n";
    QTest::newRow("the totals onto the log")
        << shift << QStringList{"--totals-csv", "./time1.dat"} << 2
        << "quorvel-hours: --totals-csv ./time1.dat would overwrite the log time1.dat\n";
    // Neither file exists when the program starts, because the folder is made anew for each row.
    // That both names mean one place must therefore be found from the paths, where the two rows
    // above have an existing log to compare with.
    QTest::newRow("both CSV files one file")
        << shift << QStringList{"--csv", "out.csv", "--totals-csv", "./out.csv"} << 2
        << "quorvel-hours: --csv and --totals-csv both name ./out.csv; give each its own file\n";
    // The steps allowed divide 60, so the rounded times fall on the same minutes in every hour.
    // Steps of 7 would run 0, 7, up to 56 and then not meet the next hour.
    QTest::newRow("a step that does not divide the hour")
        << shift << QStringList{"--round", "7"} << 2
        << "quorvel-hours: --round: \"7\" is not a rounding; give 5, 6, 10, 15 or 30 minutes, optionally followed "
           "by ,nearest ,up or ,down\n";
    QTest::newRow("a rounding direction we do not have")
        << shift << QStringList{"--round", "15,sideways"} << 2
        << "quorvel-hours: --round: \"15,sideways\" is not a rounding; give 5, 6, 10, 15 or 30 minutes, optionally "
           "followed by ,nearest ,up or ,down\n";
    QTest::newRow("no such time zone")
        << shift << QStringList{"--tz", "Mars/Olympus"} << 2
        << "quorvel-hours: --tz: \"Mars/Olympus\" is not a time zone this system knows; give a name such as "
           "America/Chicago or Europe/Berlin\n";
    QTest::newRow("no such locale") << shift << QStringList{"--locale", "qq"} << 2
                                    << "quorvel-hours: --locale: \"qq\" is not a locale this system knows; give a "
                                       "name such as en_GB or de_DE\n";
    QTest::newRow("no such pay period")
        << shift << QStringList{"--period", "fortnight"} << 2
        << "quorvel-hours: --period: \"fortnight\" is not a pay period; give week, biweekly, semimonthly or month\n";
    // A week, a half month and a month have a place in the calendar, but a two-week period could
    // begin in either of two weeks, so the program cannot choose one without being told a first
    // day.
    QTest::newRow("biweekly with no first day")
        << shift << QStringList{"--period", "biweekly"} << 2
        << "quorvel-hours: --period biweekly needs --from, the first day of one of its periods\n";
    QTest::newRow("a period and its own end")
        << shift << QStringList{"--period", "week", "--from", "2025-03-09", "--to", "2025-03-20"} << 2
        << "quorvel-hours: --period ends where the period does; leave out --to\n";
    QTest::newRow("semimonthly from the 5th")
        << shift << QStringList{"--period", "semimonthly", "--from", "2025-03-05"} << 2
        << "quorvel-hours: --period semimonthly: --from 2025-03-05 is neither the 1st nor the 16th of a month\n";
    QTest::newRow("no such weekday") << shift << QStringList{"--week-starts", "Funday"} << 2
                                     << "quorvel-hours: --week-starts: \"Funday\" is not a day of the week; give "
                                        "one such as Sunday or Mon\n";
    // One mistake to a row: a rule that does not exist beside a good one, more hours than a day
    // has, more than a week has, a comma with nothing after it, and a negative number. The whole
    // argument is refused and quoted in the message, even when part of it could be used.
    for (const char* rules : {"weekly=40,hourly=2", "daily=25", "weekly=169", "daily=8,", "daily=-1"})
        QTest::newRow(qPrintable(QStringLiteral("overtime rules \"%1\"").arg(rules)))
            << shift << QStringList{"--overtime", rules} << 2
            << QStringLiteral("quorvel-hours: --overtime: \"%1\" is not a set of rules; give hours as "
                              "weekly=40,daily=8,double=12 (any of them, up to 168 a week and 24 a day; 0 drops a "
                              "rule)\n")
                   .arg(rules);
    // Both numbers are allowed by themselves; it is the pair that makes no sense, as double time
    // after 8 hours would begin before overtime after 10. That is why it has a message of its own.
    QTest::newRow("double time before daily overtime")
        << shift << QStringList{"--overtime", "daily=10,double=8"} << 2
        << "quorvel-hours: --overtime: double time must start after daily overtime; give double= more hours than "
           "daily=\n";
    // The clock writes these forms under C itself.
    QTest::newRow("a log of a C machine") << shift << QStringList{"--locale", "C"} << 0 << QString();
}

void TestHours::commandLine() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, errors);

    const QString dir = m_dir + QStringLiteral("/cli");
    // The folder is emptied for each row, so a log or CSV left by the row before cannot decide
    // this one. An empty log column then means that there is truly no time1.dat.
    QDir(dir).removeRecursively();
    QVERIFY(QDir().mkpath(dir));
    if (!log.isEmpty())
        writeFile(dir + QStringLiteral("/time1.dat"), log);
    // The errors are compared before the status, so when both are wrong the message that explains
    // the status is the one that is shown.
    const Run r = runProgram(dir, args);
    QCOMPARE(r.err, errors);
    QCOMPARE(r.status, status);
    // An error prints no report; whatever happened, the log is as it was.
    QCOMPARE(r.out.isEmpty(), status == 2);
    if (!log.isEmpty())
        QCOMPARE(readFile(dir + QStringLiteral("/time1.dat")), log);
}

void TestHours::periodCountsShiftsOnTheDayTheyBegan() {
    // Sunday's night shift ends on Monday, the first day asked for: it is Sunday's. The
    // forgotten clock-out on Wednesday lies outside and flags nothing.
    const QString dir = m_dir + QStringLiteral("/period");
    QVERIFY(QDir().mkpath(dir));
    writeFile(dir + QStringLiteral("/time1.dat"),
              in("Ann", "10:00:00 PM", "3/9/25") + out("Ann", "6:00:00 AM", "3/10/25") +
                  in("Ann", "9:00:00 AM", "3/10/25") + out("Ann", "5:00:00 PM", "3/10/25") +
                  in("Ann", "9:00:00 AM", "3/11/25") + out("Ann", "4:00:00 PM", "3/11/25") +
                  in("Ann", "9:00:00 AM", "3/12/25"));
    // Inside the period are Monday's 8 and Tuesday's 7 hours, 15 in all. The week's note says 23
    // because Sunday's night shift of 8 hours counts toward the weekly limit though it is not paid
    // here. No one passes 40, so there is still no overtime column. Wednesday's open shift would
    // make the status 1 if it were looked at.
    const Run r = runProgram(dir, {"--from", "2025-03-10", "--to", "2025-03-11"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QStringLiteral("Hours from 2025-03-10 to 2025-03-11\n"
                                   "\n"
                                   "Ann\n"
                                   "  Day                Hours  Decimal\n"
                                   "  Mon 2025-03-10   8:00:00     8.00\n"
                                   "  Tue 2025-03-11   7:00:00     7.00\n"
                                   "  Week total      15:00:00    15.00  whole week 2025-03-09 to 2025-03-15: "
                                   "23.00 hours for overtime\n"
                                   "  Total           15:00:00    15.00\n"
                                   "\n"
                                   "Grand total       15:00:00    15.00\n") +
                        kLegend + kAcrossTheEdge);
    QCOMPARE(r.status, 0);

    // With a first day and no last one the heading names that day alone. An empty period is no
    // error: the status is 0, and the open shift of the 12th, before the first day, is not flagged
    // here either.
    const Run later = runProgram(dir, {"--from", "2025-03-13"});
    QCOMPARE(later.out, QStringLiteral("No punches from 2025-03-13.\n"
                                       "\n"
                                       "Grand total  0:00:00  0.00\n") +
                            kLegend);
    QCOMPARE(later.status, 0);
}

void TestHours::csvFileMatchesTheTableAndTheLogStaysUntouched() {
    const QString dir = m_dir + QStringLiteral("/csv");
    QVERIFY(QDir().mkpath(dir));
    const QByteArray log = in("Ann", "9:00:00 AM", "3/10/25") + out("Ann", "5:00:00 PM", "3/10/25") +
                           out("Bob, Jr.", "5:00:00 PM", "3/10/25");
    const QString logPath = dir + QStringLiteral("/time1.dat");
    writeFile(logPath, log);
    // The log is made read-only for its owner and group, so the program has to manage with reading
    // alone. This comes before the first stat, so that the mode recorded there is the one that
    // must still be found at the end.
    QVERIFY(QFile(logPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(logPath).constData(), &before), 0);
    writeFile(dir + QStringLiteral("/old.csv"), "left over from last week, longer than the new one\r\n");

    // One run writes both CSV files, one over an existing file and one new. With --to and no
    // --from the report begins at the first day of the log, which is why the totals say From
    // 2025-03-10. Bob's clock-out without a clock-in makes the status 1.
    const Run r = runProgram(dir, {"--csv", "old.csv", "--totals-csv", "totals.csv", "--to", "2025-03-10"});
    QCOMPARE(r.status, 1);
    QCOMPARE(readFile(dir + QStringLiteral("/old.csv")),
             csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                    "Ann,2025-03-10,2025-03-09,2025-03-10 09:00:00,2025-03-10 17:00:00,8:00:00,8:00:00,0:00:00,",
                    "\"Bob, Jr.\",2025-03-10,2025-03-09,,,0:00:00,0:00:00,0:00:00,no clock-in (out 5:00:00 PM)"}));
    // The totals have one row to an employee, with hours as decimals for a payroll program, and
    // the last column counts the flags where the daily file spells them out. Bob is listed with no
    // hours, so his flag is not lost from this file.
    QCOMPARE(
        readFile(dir + QStringLiteral("/totals.csv")),
        csvOf({"Employee,From,To,Regular hours,Overtime hours,Total hours,Flags",
               "Ann,2025-03-10,2025-03-10,8.00,0.00,8.00,0", "\"Bob, Jr.\",2025-03-10,2025-03-10,0.00,0.00,0.00,1"}));
    // Payroll pays the rounded hours: 9:05 to 5:00 is 9:30 to 5:00 rounded up to the half hour.
    const QString roundedDir = m_dir + QStringLiteral("/rounded");
    QVERIFY(QDir().mkpath(roundedDir));
    writeFile(roundedDir + QStringLiteral("/time1.dat"),
              in("Ann", "9:05:00 AM", "3/10/25") + out("Ann", "5:00:00 PM", "3/10/25"));
    // The status is 0, so rounding a punch is not treated as something to flag.
    QCOMPARE(runProgram(roundedDir, {"--round", "30,up", "--totals-csv", "totals.csv"}).status, 0);
    QCOMPARE(readFile(roundedDir + QStringLiteral("/totals.csv")),
             csvOf({"Employee,From,To,Regular hours,Overtime hours,Total hours,Flags",
                    "Ann,2025-03-10,2025-03-10,7.50,0.00,7.50,0"}));
    // Private to its owner: it holds names and hours.
    struct stat totals {};
    QCOMPARE(::stat(QFile::encodeName(dir + QStringLiteral("/totals.csv")).constData(), &totals), 0);
    QCOMPARE(totals.st_mode & 07777, mode_t(0600));
    QVERIFY2(r.out.contains(QStringLiteral("  Mon 2025-03-10  0:00:00     0.00  no clock-in (out 5:00:00 PM)\n")),
             qPrintable(r.out));

    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(logPath).constData(), &after), 0);
    QCOMPARE(readFile(logPath), log);
    // Seconds alone could miss a write that came within the same second as the first stat, so the
    // nanoseconds are compared too. The content check before this would not notice a log that was
    // rewritten with the same bytes.
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mode, before.st_mode);

    // The folder is missing, so the file cannot be made and the status is 2. Only the start of the
    // message is compared, up to the place where the system's reason follows.
    const Run unwritable = runProgram(dir, {"--csv", "no/such/folder/out.csv"});
    QCOMPARE(unwritable.status, 2);
    QVERIFY2(unwritable.err.startsWith(QStringLiteral("quorvel-hours: cannot write no/such/folder/out.csv: ")),
             qPrintable(unwritable.err));
}

void TestHours::logsNamedAreReadInOrderAsOneRecord() {
    // The console backs the log up as time1.bak and starts a fresh one; a shift open at
    // that moment ends in the new log.
    const QString dir = m_dir + QStringLiteral("/two");
    QVERIFY(QDir().mkpath(dir));
    writeFile(dir + QStringLiteral("/time1.bak"), in("Ann", "9:00:00 AM", "3/10/25"));
    writeFile(dir + QStringLiteral("/time1.dat"),
              TextCodec::encode(kLongHeader) + "\r\n\r\n" + out("Ann", "5:00:00 PM", "3/10/25") + "bad\r\n");
    const Run r = runProgram(dir, {"time1.bak", "time1.dat"});
    QCOMPARE(r.err, QStringLiteral("quorvel-hours: time1.dat, line 5: not a punch line; skipped\n"));
    QVERIFY2(r.out.contains(QStringLiteral("  Mon 2025-03-10  8:00:00     8.00\n")), qPrintable(r.out));
    QCOMPARE(r.status, 1);

    // Neither help nor version needs a log to be readable or reports on one, so both end with 0
    // even in this folder, where the report itself ends with 1.
    const Run help = runProgram(dir, {"--help"});
    QCOMPARE(help.status, 0);
    for (const char* option : {"yyyy-mm-dd", "--period", "--week-starts", "--overtime", "--version"})
        QVERIFY2(help.out.contains(QLatin1String(option)), qPrintable(help.out));
    const Run version = runProgram(dir, {"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("quorvel-hours %1\n").arg(QStringLiteral(QUORVEL_VERSION)));
}

void TestHours::payroll_data() {
    QTest::addColumn<QList<QByteArray>>("logs"); // log0.dat, log1.dat, .. named in this order
    // The day the program takes for today, given through an environment variable. It matters to
    // the rows that ask for the last complete period; with a fixed day they give the same result
    // whenever the tests are run.
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("totals");
    QTest::addColumn<QByteArray>("days"); // empty: not looked at
    QTest::addColumn<QString>("table");   // the part of the table from the first day's row; empty: not looked at

    // Takes the date before the times, unlike in() and out(), because the rows below are easier to
    // read that way. Both punches get the same date, so it cannot build a night shift.
    const auto shift = [](const QString& name, const QString& date, const QString& from, const QString& to) {
        return in(name, from, date) + out(name, to, date);
    };
    const QString ann = QStringLiteral("Ann");
    // Monday 10 to Friday 14 March 2025, nine hours a day.
    QByteArray nineADay;
    // Five days of 8:00 to 5:00 are 45 hours, five over the usual weekly limit. Many rows use this
    // one log, so the differences between their results come from the options alone.
    for (int d = 10; d <= 14; ++d)
        nineADay += shift(ann, QStringLiteral("3/%1/25").arg(d), "8:00:00 AM", "5:00:00 PM");
    const QString totalsHeader = QStringLiteral("Employee,From,To,Regular hours,Overtime hours,Total hours,Flags");

    // After Thursday Ann has 36 hours, so Friday's nine are split into the 4 that fill up the week
    // and 5 of overtime. The earlier days stay regular, and the daily rows show on which day the
    // limit was passed.
    QTest::newRow("45 hours in a week: the last 5 are overtime, on the day they fall")
        << QList<QByteArray>{nineADay} << QString() << QStringList()
        << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-14,40.00,5.00,45.00,0"})
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 08:00:00,2025-03-10 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-11,2025-03-09,2025-03-11 08:00:00,2025-03-11 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-12,2025-03-09,2025-03-12 08:00:00,2025-03-12 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-13,2025-03-09,2025-03-13 08:00:00,2025-03-13 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-14,2025-03-09,2025-03-14 08:00:00,2025-03-14 17:00:00,9:00:00,4:00:00,5:00:00,"})
        << QStringLiteral("  Fri 2025-03-14   9:00:00     9.00     4.00      5.00\n"
                          "  Week total      45:00:00    45.00    40.00      5.00\n"
                          "  Total           45:00:00    45.00    40.00      5.00\n"
                          "\n"
                          "Grand total       45:00:00    45.00    40.00      5.00\n");
    // The period is Thursday 13 to Wednesday 19 March, but the workweek began on the 9th. Monday
    // to Wednesday bring 27 hours, Thursday makes it 36, and Friday again splits into 4 and 5. The
    // 18 hours inside the period are paid, 13 regular and 5 overtime. Counting from the period's
    // first day would find no overtime at all.
    QTest::newRow("a week across the period's first day counts whole")
        << QList<QByteArray>{nineADay} << QString() << QStringList{"--period", "week", "--from", "2025-03-13"}
        << csvOf({totalsHeader, "Ann,2025-03-13,2025-03-19,13.00,5.00,18.00,0"}) << QByteArray()
        << QStringLiteral("  Thu 2025-03-13   9:00:00     9.00     9.00      0.00\n"
                          "  Fri 2025-03-14   9:00:00     9.00     4.00      5.00\n"
                          "  Week total      18:00:00    18.00    13.00      5.00  whole week 2025-03-09 to "
                          "2025-03-15: 45.00 hours for overtime\n"
                          "  Total           18:00:00    18.00    13.00      5.00\n"
                          "\n"
                          "Grand total       18:00:00    18.00    13.00      5.00\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may "
                          "not add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday).\n") +
               kAcrossTheEdge;
    // Up to Thursday the week has 36 hours, so nothing inside the period is overtime. The five
    // hours over fall on Friday the 14th and belong to the next period. This and the row above
    // show that no overtime hour is paid twice or lost when a week is cut in two.
    QTest::newRow("a week across the period's last day: its overtime falls after it")
        << QList<QByteArray>{nineADay} << QString() << QStringList{"--from", "2025-03-01", "--to", "2025-03-13"}
        << csvOf({totalsHeader, "Ann,2025-03-01,2025-03-13,36.00,0.00,36.00,0"}) << QByteArray() << QString();
    // Monday and Tuesday now belong to the week of Wednesday 5 March, with 18 hours, and the other
    // three days to the week of the 12th, with 27. Neither passes 40, so the same 45 hours hold no
    // overtime. The day is given as "wed", so a short form in small letters must be understood.
    QTest::newRow("workweek from Wednesday")
        << QList<QByteArray>{nineADay} << QString() << QStringList{"--week-starts", "wed"}
        << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-14,45.00,0.00,45.00,0"})
        // The day rows' week is that workweek, named by its first day.
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Flags",
                  "Ann,2025-03-10,2025-03-05,2025-03-10 08:00:00,2025-03-10 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-11,2025-03-05,2025-03-11 08:00:00,2025-03-11 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-12,2025-03-12,2025-03-12 08:00:00,2025-03-12 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-13,2025-03-12,2025-03-13 08:00:00,2025-03-13 17:00:00,9:00:00,9:00:00,0:00:00,",
                  "Ann,2025-03-14,2025-03-12,2025-03-14 08:00:00,2025-03-14 17:00:00,9:00:00,9:00:00,0:00:00,"})
        << QString();
    // Monday's 13:30 is cut at both limits: 8 hours regular, 4 from the eighth to the twelfth as
    // overtime, and 1:30 as double time. Tuesday's eight hours reach the daily limit without
    // passing it. The rule adds a Double time column to both CSV files and to the table, and
    // Tuesday shows a zero there.
    QTest::newRow("daily overtime after 8 and double time after 12")
        << QList<QByteArray>{shift(ann, "3/10/25", "6:00:00 AM", "7:30:00 PM") +
                             shift(ann, "3/11/25", "9:00:00 AM", "5:00:00 PM")}
        << QString() << QStringList{"--overtime", "weekly=40,daily=8,double=12"}
        << csvOf({"Employee,From,To,Regular hours,Overtime hours,Double time hours,Total hours,Flags",
                  "Ann,2025-03-10,2025-03-11,16.00,4.00,1.50,21.50,0"})
        << csvOf({"Employee,Date,Week,First in,Last out,Exact hours,Regular hours,Overtime hours,Double time "
                  "hours,Flags",
                  "Ann,2025-03-10,2025-03-09,2025-03-10 06:00:00,2025-03-10 19:30:00,13:30:00,8:00:00,4:00:00,1:30:00,",
                  "Ann,2025-03-11,2025-03-09,2025-03-11 09:00:00,2025-03-11 17:00:00,8:00:00,8:00:00,0:00:00,0:00:00,"})
        << QStringLiteral("  Day                Hours  Decimal  Regular  Overtime  Double\n"
                          "  Mon 2025-03-10  13:30:00    13.50     8.00      4.00    1.50\n"
                          "  Tue 2025-03-11   8:00:00     8.00     8.00      0.00    0.00\n"
                          "  Week total      21:30:00    21.50    16.00      4.00    1.50\n"
                          "  Total           21:30:00    21.50    16.00      4.00    1.50\n"
                          "\n"
                          "Grand total       21:30:00    21.50    16.00      4.00    1.50\n"
                          "\n"
                          "Hours are exact to the second; decimal hours are rounded to the hundredth.\n"
                          "Totals add up the exact seconds and are rounded once, so the rounded daily figures may "
                          "not add up to them exactly.\n"
                          "Shifts are the time that passed in the time zone UTC, counted on the day they began.\n"
                          "Overtime: hours over 40 in a workweek (Sunday to Saturday) and hours over 8 in a day; "
                          "double time: hours over 12 in a day. A day's overtime and double time come first; the "
                          "regular hours past the weekly limit are overtime from the day they pass it.\n");
    // Daily overtime is not counted again toward the weekly limit: 5 x 9 hours is 40
    // regular and 5 daily overtime, no more.
    QTest::newRow("daily and weekly overtime together")
        << QList<QByteArray>{nineADay} << QString() << QStringList{"--overtime", "daily=8"}
        << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-14,40.00,5.00,45.00,0"}) << QByteArray() << QString();
    // A limit of 0 switches the rule off and does not mean that overtime begins at once: the 45
    // hours are all regular.
    QTest::newRow("weekly overtime dropped")
        << QList<QByteArray>{nineADay} << QString() << QStringList{"--overtime", "weekly=0"}
        << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-14,45.00,0.00,45.00,0"}) << QByteArray() << QString();

    // The shifts last 1, 2, 3, 4, 5 and 6 hours, on 1, 2, 15, 16 and 31 March and 1 April. These
    // are the first and last days of half months and months, so a period that is off by a day at
    // either end takes in or loses a shift. No week comes near 40 hours.
    const QByteArray spread =
        shift(ann, "3/1/25", "9:00:00 AM", "10:00:00 AM") + shift(ann, "3/2/25", "9:00:00 AM", "11:00:00 AM") +
        shift(ann, "3/15/25", "9:00:00 AM", "12:00:00 PM") + shift(ann, "3/16/25", "9:00:00 AM", "1:00:00 PM") +
        shift(ann, "3/31/25", "9:00:00 AM", "2:00:00 PM") + shift(ann, "4/1/25", "9:00:00 AM", "3:00:00 PM");
    // Fourteen days from 2 March end on the 15th, and the shifts of 2 and 3 hours make 5. The 1st
    // lies just before the period and the 16th just after it.
    QTest::newRow("biweekly from its first day")
        << QList<QByteArray>{spread} << QString() << QStringList{"--period", "biweekly", "--from", "2025-03-02"}
        << csvOf({totalsHeader, "Ann,2025-03-02,2025-03-15,5.00,0.00,5.00,0"}) << QByteArray() << QString();
    // The second half runs from the 16th to the end of the month, here the 31st, and so takes in 4
    // and 5 hours but not the 6 of 1 April.
    QTest::newRow("semimonthly, the second half")
        << QList<QByteArray>{spread} << QString() << QStringList{"--period", "semimonthly", "--from", "2025-03-16"}
        << csvOf({totalsHeader, "Ann,2025-03-16,2025-03-31,9.00,0.00,9.00,0"}) << QByteArray() << QString();
    // On the 16th the first half has just ended, so the period is 1 to 15 March with 1, 2 and 3
    // hours. Today's own shift of 4 hours is not in it.
    QTest::newRow("the last complete semimonthly period: the first half")
        << QList<QByteArray>{spread} << QStringLiteral("2025-03-16") << QStringList{"--period", "semimonthly"}
        << csvOf({totalsHeader, "Ann,2025-03-01,2025-03-15,6.00,0.00,6.00,0"}) << QByteArray() << QString();
    // On 15 April the first half of April is still running on its last day, so it is not complete,
    // and the period goes back over the month's edge to 16 to 31 March.
    QTest::newRow("the last complete semimonthly period: last month's second half")
        << QList<QByteArray>{spread} << QStringLiteral("2025-04-15") << QStringList{"--period", "semimonthly"}
        << csvOf({totalsHeader, "Ann,2025-03-16,2025-03-31,9.00,0.00,9.00,0"}) << QByteArray() << QString();
    // On the first of April the whole of March is complete: 1 + 2 + 3 + 4 + 5 = 15 hours. The 6
    // hours of that same day must stay out.
    QTest::newRow("the last complete month")
        << QList<QByteArray>{spread} << QStringLiteral("2025-04-01") << QStringList{"--period", "month"}
        << csvOf({totalsHeader, "Ann,2025-03-01,2025-03-31,15.00,0.00,15.00,0"}) << QByteArray() << QString();
    // Sunday the 16th starts a week, so the one before it is complete.
    QTest::newRow("the last complete week, today its first day")
        << QList<QByteArray>{spread} << QStringLiteral("2025-03-16") << QStringList{"--period", "week"}
        << csvOf({totalsHeader, "Ann,2025-03-09,2025-03-15,3.00,0.00,3.00,0"}) << QByteArray() << QString();
    // 18 March is a Tuesday, so the week that began on Monday the 17th is still running and the
    // one before it is the 10th to the 16th. With weeks from Monday, Sunday the 16th closes that
    // week, so its 4 hours join the 3 of the 15th.
    QTest::newRow("the last complete week from Monday")
        << QList<QByteArray>{spread} << QStringLiteral("2025-03-18")
        << QStringList{"--period", "week", "--week-starts", "Monday"}
        << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-16,7.00,0.00,7.00,0"}) << QByteArray() << QString();

    // A backup holds the lines the log had when it was made; a second clock's log holds
    // Bob's clock-out, and is named first.
    const QByteArray early = shift(ann, "3/10/25", "9:00:00 AM", "5:00:00 PM") + in("Bob", "9:00:00 AM", "3/11/25");
    // The second log is repeated in full at the start of the third, and its punches must count
    // once: Ann has 8 and 4 hours, not 20. Bob's clock-out stands in the log named first and his
    // clock-in in the other two, so the punches have to be put together by time and not log after
    // log. Without options the From and To of each employee are the first and last day of the logs
    // together, so Bob's row begins on the 10th although he worked on the 11th.
    QTest::newRow("a log and its backup overlap; a second clock's log interleaves")
        << QList<QByteArray>{out("Bob", "5:00:00 PM", "3/11/25"), early,
                             early + shift(ann, "3/11/25", "9:00:00 AM", "1:00:00 PM")}
        << QString() << QStringList()
        << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-11,12.00,0.00,12.00,0",
                  "Bob,2025-03-10,2025-03-11,8.00,0.00,8.00,0"})
        << QByteArray() << QString();
    // Ann's clock went back a day between two shifts: merged with another clock's log,
    // whose punches come by time, it is still flagged, as in her log alone.
    const QByteArray setBack =
        shift(ann, "3/12/25", "9:00:00 AM", "5:00:00 PM") + shift(ann, "3/11/25", "9:00:00 AM", "5:00:00 PM");
    // Ann's log has the 12th before the 11th. Putting the punches of both logs in order of time
    // would hide that, so the step back has to be noticed within her own log first. Her 16 hours
    // are right either way; what must survive is the flag. Al's hours lie on one of the same days
    // and must not be flagged.
    QTest::newRow("a clock set back in one of two logs")
        << QList<QByteArray>{shift("Al", "3/11/25", "9:00:00 AM", "1:00:00 PM"), setBack} << QString() << QStringList()
        << csvOf({totalsHeader, "Al,2025-03-11,2025-03-12,4.00,0.00,4.00,0",
                  "Ann,2025-03-11,2025-03-12,16.00,0.00,16.00,1"})
        << QByteArray() << QString();
    // The two logs are the same, so the punches count once, 16 hours and not 32. The step back is
    // found in both of them and still must be one flag.
    QTest::newRow("the same clock set back in a log and its backup: flagged once")
        << QList<QByteArray>{setBack, setBack} << QString() << QStringList()
        << csvOf({totalsHeader, "Ann,2025-03-11,2025-03-12,16.00,0.00,16.00,1"}) << QByteArray() << QString();
    // The same punch twice in one log is two punches, and a backup that has it once does
    // not make it three.
    QTest::newRow("a punch repeated within one log stays repeated")
        << QList<QByteArray>{in(ann, "9:00:00 AM", "3/10/25"), in(ann, "9:00:00 AM", "3/10/25") +
                                                                   in(ann, "9:00:00 AM", "3/10/25") +
                                                                   out(ann, "5:00:00 PM", "3/10/25")}
        << QString() << QStringList() << csvOf({totalsHeader, "Ann,2025-03-10,2025-03-10,8.00,0.00,8.00,1"})
        << QByteArray() << QString();
}

void TestHours::payroll() {
    QFETCH(QList<QByteArray>, logs);
    QFETCH(QString, today);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, totals);
    QFETCH(QByteArray, days);
    QFETCH(QString, table);

    const QString dir = m_dir + QStringLiteral("/payroll");
    QDir(dir).removeRecursively();
    QVERIFY(QDir().mkpath(dir));
    QStringList names;
    // The files are numbered in the order of the row's list and named to the program in that
    // order, because the rows about several logs depend on which one comes first.
    for (qsizetype i = 0; i < logs.size(); ++i) {
        names << dir + QStringLiteral("/log%1.dat").arg(i);
        writeFile(names.back(), logs[i]);
    }
    // Set for every row, to an empty text when the row gives no day. Those rows either name the
    // first day of their period or ask for no period, so they have no use for today.
    qputenv("QUORVEL_HOURS_TODAY", today.toLatin1());
    const Outcome o = runHere(args +
                              QStringList{QStringLiteral("--totals-csv"), dir + QStringLiteral("/totals.csv"),
                                          QStringLiteral("--csv"), dir + QStringLiteral("/days.csv")} +
                              names);
    // Taken away again before the comparisons, since a failed one leaves the function and the
    // variable would stay set for whatever runs next in this process.
    qunsetenv("QUORVEL_HOURS_TODAY");
    QCOMPARE(o.err, QString());
    QCOMPARE(readFile(dir + QStringLiteral("/totals.csv")), totals);
    if (!days.isEmpty())
        QCOMPARE(readFile(dir + QStringLiteral("/days.csv")), days);
    // Finds where the expected part begins by its first 16 characters and compares as much text as
    // the row gives. A day's row begins with two spaces, the day's name and the date, which is
    // exactly 16 characters, so the search stops at the right day. What comes before or after the
    // part is not looked at.
    if (!table.isEmpty())
        QCOMPARE(o.out.mid(o.out.indexOf(table.left(16)), table.size()), table);
    // The expected status is taken from the totals: they end in ",0" when the last employee has no
    // flags. The test looks at that one row, so in a new case with flags the flagged employee must
    // be the one listed last, as Ann is after Al.
    QCOMPARE(o.status, totals.endsWith(",0\r\n") ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestHours)
#include "tst_hours.moc"

/*
 * Checks the quorvel-hours timesheets from the outside: made-up punches go into a log, the program
 * runs on it, and the PDF or printed job is turned back into lines of text and compared with what
 * an employee should see. The helpers at the top build the logs and search the text; one test
 * skips the program and draws a sheet in this process from a report it fills itself. Tests share a
 * scratch folder, a folder of printed jobs and one print queue, so init() resets these before each
 * data row. The printing tests wait for the queue to go idle before they count jobs.
 */
#include "core/TimeLog.h"
#include "hours/HoursReport.h"
#include "hours/Timesheet.h"
#include "tests/platform/PdfReadBack.h"
#include "tests/support/PrivateCupsd.h"
#include "tests/support/ProgramRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <sys/stat.h>

// The timesheets to sign, read back from the PDF as a person would read them, and
// printed through a CUPS server of the test's own (tests/support/private-cupsd.sh
// runs this test inside it), whose default queue keeps every job's document.
namespace {

// One press of the clock: `in` is true for a clock-in and false for a clock-out. A forgotten
// clock-out is simply a clock-in with no partner, so nothing here requires punches to come in
// pairs.
struct Punch {
    QString name;
    bool in;
    QDateTime at;
};

// A shift from `from` to `to` on `day`; one that ends earlier than it began ends the next day.
void shift(QList<Punch>& punches, const QString& name, const QDate& day, const QTime& from, const QTime& to) {
    // Bob's night from 22:00 to 15:00 has `to` before `from`, so the clock-out lands on the next
    // day and the shift lasts 17 hours. Equal times also move to the next day and give 24 hours,
    // not zero.
    punches << Punch{name, true, QDateTime(day, from)}
            << Punch{name, false, QDateTime(day.addDays(to <= from ? 1 : 0), to)};
}

// The log as the clock writes it, in the order the punches were made, in the English
// (United States) forms the test runner's C locale reads.
QByteArray logOf(QList<Punch> punches) {
    // The callers add one employee after another, so the punches must be put in time order before
    // they are written. The sort is stable: when Ann and Bob both clock in at 9:00, the one added
    // first stays first and the log's bytes are the same on each run.
    std::stable_sort(punches.begin(), punches.end(), [](const Punch& a, const Punch& b) { return a.at < b.at; });
    // Named outright instead of taken from the default locale, which this test sets itself, so the
    // log's form does not depend on which test ran before.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QByteArray bytes;
    for (const Punch& p : punches)
        bytes +=
            timeLogEntryBytes(punchLineText(p.name, p.in, english.toString(p.at.time(), QStringLiteral("h:mm:ss AP")),
                                            english.toString(p.at.date(), QStringLiteral("M/d/yy"))));
    return bytes;
}

// October 2026 (it begins on a Thursday): Ann on weekdays from the Monday before, eight
// hours a day and nine in the week of the 12th; Bob forgets a clock-out on the 5th and
// works a night of 17 hours on the 7th.
QByteArray month() {
    // Ann's October comes to 16 + 40 + 45 + 40 + 40 = 181 hours. The expected sheets in
    // sheets_data() rest on these punches, so a change here must be carried through to the figures
    // there.
    QList<Punch> p;
    // The three September days make the first workweek 40 hours in full. Started on October 1, the
    // log would give that week only 16, and the sheet's "whole week" line could not be tested.
    for (QDate day(2026, 9, 28); day <= QDate(2026, 10, 31); day = day.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7, so this skips Saturday and Sunday.
        if (day.dayOfWeek() > 5)
            continue;
        // Five days from 8:00 to 17:00 make 45 hours, which puts 5 hours over the weekly 40. This
        // is the one week in which Ann has overtime.
        const bool long_ = day >= QDate(2026, 10, 12) && day <= QDate(2026, 10, 16);
        shift(p, QStringLiteral("Ann"), day, QTime(long_ ? 8 : 9, 0), QTime(17, 0));
    }
    // A clock-in with no clock-out: the day shows on Bob's sheet with 0:00:00 hours and a flag,
    // and adds nothing to his total of 8:30 + 17:00 = 25:30.
    p << Punch{QStringLiteral("Bob"), true, QDateTime(QDate(2026, 10, 5), QTime(9, 0))};
    shift(p, QStringLiteral("Bob"), QDate(2026, 10, 6), QTime(9, 0), QTime(17, 30));
    shift(p, QStringLiteral("Bob"), QDate(2026, 10, 7), QTime(22, 0), QTime(15, 0));
    return logOf(p);
}

// Every day of the first quarter of 2026: more lines than one page holds.
QByteArray quarter() {
    QList<Punch> p;
    // 90 days of eight hours, 720 in all. January 1 to 3 and March 29 to 31 are part weeks of 24
    // hours, all regular; the 12 full weeks between hold 56 hours each, 40 regular and 16
    // overtime. That gives 528 regular and 192 overtime hours.
    for (QDate day(2026, 1, 1); day <= QDate(2026, 3, 31); day = day.addDays(1))
        shift(p, QStringLiteral("Ann"), day, QTime(9, 0), QTime(17, 0));
    return logOf(p);
}

// The fullest month a sheet must hold on one page: August 2026 begins on a Saturday and
// has 31 days in six workweeks, two of them across its edges; Ann works every day, a
// little off the quarter hours, with a forgotten clock-out, a clock-out with no clock-in
// and a shift over 16 hours; rounded, with daily overtime and double time, so every
// column and every note shows.
void fullestMonth(HoursReport& report) {
    // Starts on the Monday of the week that holds August 1 and ends on the Saturday of the week
    // that holds August 31, so both edge weeks can be measured whole. An ordinary day from 7:07 to
    // 16:02 is 8:55 exactly and 9:00 once rounded to quarter hours; the first week then holds six
    // such days, 54 hours, and the last one seven, 63 hours.
    for (QDate day(2026, 7, 27); day <= QDate(2026, 9, 5); day = day.addDays(1)) {
        const auto at = [&](int h, int m) { return QTime(h, m); };
        if (day == QDate(2026, 8, 10)) {
            // The next punch is another clock-in, on the 11th, so this day is left without a
            // clock-out.
            report.addPunch(u"Ann", true, day, at(7, 7));
        } else if (day == QDate(2026, 8, 20)) {
            // The 19th was already clocked out, so this clock-out has no clock-in to belong to.
            report.addPunch(u"Ann", false, day, at(16, 2));
        } else {
            // On the 25th the shift runs from 7:07 to 23:30, which is 16:23 and so just past the
            // 16 hours at which a day is flagged. It still ends on the same day.
            report.addPunch(u"Ann", true, day, at(7, 7));
            report.addPunch(u"Ann", false, day, day == QDate(2026, 8, 25) ? at(23, 30) : at(16, 2));
        }
    }
    report.finish();
}

// A file that cannot be opened gives an empty string, the same as an empty file, so callers must
// check the content and not take an empty result as success.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The file is closed when this returns, so the program started next reads the whole log. A failed
// check here leaves this helper only: the test is marked as failed, but its caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

using Run = ProgramRun;

// Each page's lines as pdftotext lays them out, spaces run together, empty ones dropped.
QList<QStringList> pagesOf(const QString& pdf) {
    // A page with no text still gets its own empty entry, so index i here is page i + 1 of the
    // document.
    QList<QStringList> pages;
    for (const QStringList& page : pdftext::pagesOf(pdf)) {
        QStringList lines;
        for (const QString& line : page) {
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        }
        pages << lines;
    }
    return pages;
}

// The first of `expected` not found in `lines` after the one before it; empty when all are.
QString missingInOrder(const QStringList& lines, const QStringList& expected) {
    // `at` only moves forward. Lines that were not asked for are skipped, so an expectation may
    // list just the telling ones, but a line out of order counts as missing: with lines A, B, C
    // and expected C, A, the search for A starts past the end and A is returned. Repeated
    // expectations each need a line of their own. An expected line must not be empty, as its
    // return would look like success.
    qsizetype at = 0;
    for (const QString& want : expected) {
        while (at < lines.size() && lines[at] != want)
            ++at;
        if (at == lines.size())
            return want;
        ++at;
    }
    return {};
}

// The captions under the signature rules, as they read once spaces are run together into a single
// line. sheets() compares it with whole lines, so it must match the caption row exactly.
const QString kSignatures = QStringLiteral("Employee's signature Date Manager's signature Date");

} // namespace

// Qt Test calls initTestCase() once and init() before each test function, once for each row of its
// _data() table. Rows can therefore run alone or in another order, as long as a test leaves behind
// nothing that init() does not reset.
class TestTimesheet : public QObject {
    Q_OBJECT

private:
    QString m_script;
    // The folder in which the private queue leaves each job's document, one "job-*" file per job.
    // Its path comes from the environment and is not known until initTestCase() has run.
    QDir m_jobs;
    // Holds the log and the reports of the current row. It is handed to each program run, and
    // path() finds there the files that the arguments name without a folder, such as sheets.pdf.
    QTemporaryDir m_dir;

    bool cupsd(const QString& command) { return privateCupsdStep(m_script, command); }
    QStringList jobs() const { return m_jobs.entryList({QStringLiteral("job-*")}, QDir::Files, QDir::Name); }
    // What lpstat lists as still waiting, empty when nothing is. If lpstat cannot start, crashes
    // or takes more than 10 seconds, the result is a marker text, so a test that expects an empty
    // queue fails instead of passing on no answer.
    static QString queued() {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (!lpstat.waitForFinished(10000) || lpstat.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("<lpstat failed>");
        return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
    }
    // Runs the program on the scratch folder and returns its exit status and both outputs.
    // `program` is replaced only by the test that runs a copy from an installed folder layout.
    Run hours(const QStringList& args, const QString& program = QStringLiteral(QUORVEL_HOURS_BINARY)) {
        return runProgram(program, m_dir.path(), args);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        // Reaches code that runs in this process, such as Timesheet::writePdf(), but not the
        // programs it starts. The test that changes it puts this same locale back.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        m_script = qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/support/private-cupsd.sh");
        // Without CUPS_SERVER the print tests would go to whatever server the machine normally
        // uses, so the run stops here before any test can print.
        QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER") && qEnvironmentVariableIsSet("QUORVEL_CUPS_JOBS"),
                 "run this test through tests/support/private-cupsd.sh run");
        m_jobs.setPath(qEnvironmentVariable("QUORVEL_CUPS_JOBS"));
        QVERIFY(m_dir.isValid());
    }

    // The queue is restored first, because rows of printFailsWithTheReason() leave it stopped,
    // rejecting or without a default. Job files go next, since tests count them from zero, and
    // then the old log and reports, so that a PDF from an earlier row cannot be taken for a new
    // one.
    void init() {
        QVERIFY(cupsd(QStringLiteral("restore")));
        for (const QString& job : jobs())
            QVERIFY(m_jobs.remove(job));
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::remove(path(name)));
    }

    // The sheets the command line writes: a page per employee, or more for one with more
    // lines than a page holds; the lines in the order a person reads them; the heading
    // on every page; the signatures once, on each employee's last.
    void sheets_data() {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("args");
        // The exit status: 1 where the period holds a flagged day, as Bob's do, and 0 where it has
        // none. The November row uses the same log as October but expects 0, as its flags lie
        // outside the period.
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<QStringList>>("pages"); // lines each page must show, in order

        const QString period = QStringLiteral("Period 2026-10-01 to 2026-10-31 (month pay period) Time zone "
                                              "America/Chicago");
        // This list hides the function of the same name inside sheets_data(), which is why the
        // rows below call ::month().
        const QStringList month = {"--period", "month", "--from", "2026-10-01", "--tz", "America/Chicago"};
        // On Friday the 16th Ann has 36 hours from Monday to Thursday, so 4 of her 9 hours still
        // fit under 40 and 5 are overtime. Bob's 17-hour night is flagged yet counted in full,
        // since a flag asks for a check and takes no hours away. Pages are numbered through the
        // whole document, not for each employee.
        QTest::newRow("a month of two employees, with overtime, flags and a week across the edge")
            << ::month() << month << 1
            << QList<QStringList>{
                   {"Timesheet: Ann",
                    period,
                    "Date First in Last out Hours Decimal Regular Overtime Flag",
                    "Thu 2026-10-01 9:00:00 AM 5:00:00 PM 8:00:00 8.00 8.00 0.00",
                    "Fri 2026-10-02 9:00:00 AM 5:00:00 PM 8:00:00 8.00 8.00 0.00",
                    "Week total 16:00:00 16.00 16.00 0.00",
                    "whole week 2026-09-27 to 2026-10-03: 40.00 hours for overtime",
                    "Mon 2026-10-05 9:00:00 AM 5:00:00 PM 8:00:00 8.00 8.00 0.00",
                    "Fri 2026-10-16 8:00:00 AM 5:00:00 PM 9:00:00 9.00 4.00 5.00",
                    "Week total 45:00:00 45.00 40.00 5.00",
                    "Fri 2026-10-30 9:00:00 AM 5:00:00 PM 8:00:00 8.00 8.00 0.00",
                    "Week total 40:00:00 40.00 40.00 0.00",
                    "Total 181:00:00 181.00 176.00 5.00",
                    "Hours per day, 2026-10-01 to 2026-10-31",
                    "Hours to be paid: 181.00 (181:00:00): regular 176.00, overtime 5.00",
                    "Overtime over 40 hours in a workweek (Sunday to Saturday).",
                    "A workweek across an edge of the period is measured whole for overtime; only its days inside "
                    "the period are paid here.",
                    "By signing, the employee and the manager confirm that the hours above are correct.",
                    kSignatures,
                    "Page 1 of 2"},
                   {"Timesheet: Bob", period, "Date First in Last out Hours Decimal Regular Overtime Flag",
                    "Mon 2026-10-05 9:00:00 AM 0:00:00 0.00 0.00 0.00 !", "! no clock-out (in 9:00:00 AM)",
                    "Tue 2026-10-06 9:00:00 AM 5:30:00 PM 8:30:00 8.50 8.50 0.00",
                    "Wed 2026-10-07 10:00:00 PM 3:00:00 PM +1 day 17:00:00 17.00 17.00 0.00 !",
                    "! over 16 hours (in 10:00:00 PM)", "Week total 25:30:00 25.50 25.50 0.00",
                    "Total 25:30:00 25.50 25.50 0.00", "! flagged day over 16 hours, cut off at the top",
                    "Hours to be paid: 25.50 (25:30:00): regular 25.50, overtime 0.00",
                    "! marks a day with a flag, written under it: check it before signing.", kSignatures,
                    "Page 2 of 2"}};

        // 9:07 rounds to 9:00 and 17:02 to 17:00, so 7:55 worked becomes 8:00 paid, a difference
        // of 5 minutes. In decimals 7:55 is 7.92, and 5 minutes are 0.08 of an hour.
        QList<Punch> punches;
        shift(punches, QStringLiteral("Ann"), QDate(2026, 10, 5), QTime(9, 7), QTime(17, 2));
        QTest::newRow("rounded: exact and rounded hours side by side, and the rounded ones paid")
            << logOf(punches)
            << QStringList{"--from", "2026-10-05", "--to", "2026-10-05", "--round", "15", "--tz", "America/Chicago"}
            << 0
            << QList<QStringList>{{"Timesheet: Ann", "Date First in Last out Hours Decimal Rounded Decimal Flag",
                                   "Mon 2026-10-05 9:07:00 AM 5:02:00 PM 7:55:00 7.92 8:00:00 8.00",
                                   "Total 7:55:00 7.92 8:00:00 8.00", "Difference +0:05:00 +0.08",
                                   "Hours to be paid: 8.00 (8:00:00)",
                                   "Rounded: every punch rounded to the nearest 15 minutes before its shift is "
                                   "measured; the rounded hours are the ones paid.",
                                   kSignatures}};

        // The list is reused, and the rounded row's shift falls on this same day; left in, it
        // would be part of this log too.
        punches.clear();
        shift(punches, QStringLiteral("Ann"), QDate(2026, 10, 5), QTime(6, 0), QTime(20, 0));
        // Of 14 hours the first 8 are regular, the 4 from 8 to 12 are overtime and the 2 beyond 12
        // are double time. The week has no other hours, so the weekly limit of 40 plays no part.
        QTest::newRow("daily overtime and double time")
            << logOf(punches) << QStringList{"--from",     "2026-10-05",        "--to", "2026-10-05",
                                             "--overtime", "daily=8,double=12", "--tz", "America/Chicago"}
            << 0
            << QList<QStringList>{
                   {"Timesheet: Ann", "Date First in Last out Hours Decimal Regular Overtime Double Flag",
                    "Mon 2026-10-05 6:00:00 AM 8:00:00 PM 14:00:00 14.00 8.00 4.00 2.00",
                    "Total 14:00:00 14.00 8.00 4.00 2.00",
                    "Hours to be paid: 14.00 (14:00:00): regular 8.00, overtime 4.00, double time 2.00",
                    "Overtime over 40 hours in a workweek (Sunday to Saturday); overtime over 8 hours in a day; double "
                    "time over 12 hours in a day.",
                    kSignatures}};

        // The page is headed "Timesheets", without a name, so the signature check in sheets()
        // passes over it.
        QTest::newRow("no punches in the period: one page that says so")
            << ::month() << QStringList{"--from", "2026-11-01", "--to", "2026-11-30"} << 0
            << QList<QStringList>{{"Timesheets", "No punches from 2026-11-01 to 2026-11-30."}};

        QStringList first{"Timesheet: Ann", "Period 2026-01-01 to 2026-03-31 Time zone America/Chicago",
                          "Sheet 1 of 3, continued on the next page",
                          "Date First in Last out Hours Decimal Regular Overtime Flag",
                          "Thu 2026-01-01 9:00:00 AM 5:00:00 PM 8:00:00 8.00 8.00 0.00"};
        // The first two sheets share their heading with the sheet after them, so sheets() requires
        // that they carry no signature line. "Hours per day, 2026-03-" ends in a hyphen on
        // purpose: sheets() takes such a line as the beginning of a longer one.
        QTest::newRow("a quarter: more lines than a page, the heading again on every sheet")
            << quarter() << QStringList{"--from", "2026-01-01", "--to", "2026-03-31", "--tz", "America/Chicago"} << 0
            << QList<QStringList>{first,
                                  {"Timesheet: Ann", "Period 2026-01-01 to 2026-03-31 Time zone America/Chicago",
                                   "Sheet 2 of 3, continued from the page before",
                                   "Date First in Last out Hours Decimal Regular Overtime Flag"},
                                  {"Timesheet: Ann", "Sheet 3 of 3, continued from the page before",
                                   "Date First in Last out Hours Decimal Regular Overtime Flag",
                                   "Tue 2026-03-31 9:00:00 AM 5:00:00 PM 8:00:00 8.00 8.00 0.00",
                                   "Total 720:00:00 720.00 528.00 192.00", "Hours per day, 2026-03-", kSignatures}};
    }

    void sheets() {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QList<QStringList>, pages);
        writeFile(path(QStringLiteral("time1.dat")), log);

        const Run run = hours(args + QStringList{"--pdf", "sheets.pdf"});
        // The program's standard error is the failure message, so a wrong status comes with the
        // program's own reason.
        QVERIFY2(run.status == status, qPrintable(run.err));
        const QString pdf = path(QStringLiteral("sheets.pdf"));
        QCOMPARE(pdftext::pageCount(pdf), pages.size());
        // The table on the terminal is made as without --pdf.
        const Run plain = hours(args);
        QCOMPARE(run.out, plain.out);

        const QList<QStringList> text = pagesOf(pdf);
        // The loop below reads text[i] for each expected page, so the counts must agree first.
        QCOMPARE(text.size(), pages.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            QStringList expected = pages[i];
            // The chart's title is given by its beginning, where its days are not known.
            for (QString& line : expected) {
                // An expectation ending in a hyphen is replaced by the first line of the page that
                // begins with it, so the exact comparison that follows can match. If no line does,
                // it stays as it is and is reported as missing.
                if (line.endsWith(u'-')) {
                    const auto found = std::find_if(text[i].begin(), text[i].end(),
                                                    [&](const QString& l) { return l.startsWith(line); });
                    if (found != text[i].end())
                        line = *found;
                }
            }
            const QString missing = missingInOrder(text[i], expected);
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("page %1 lacks \"%2\" in its order:\n%3")
                                                       .arg(i + 1)
                                                       .arg(missing, text[i].join(u'\n'))));
            const QString heading = text[i].value(0);
            // A page is its employee's last when the document ends there or the next page has
            // another heading. In the quarter that is sheet 3 alone; in the month each employee
            // has one page, so both must be signed.
            const bool lastOfEmployee = i + 1 == pages.size() || text[i + 1].value(0) != heading;
            if (heading.startsWith(QLatin1String("Timesheet: ")))
                QCOMPARE(text[i].contains(kSignatures), lastOfEmployee);
        }
    }

    // Every day of the day-row CSV is on its employee's sheets, in order, with the same
    // first in, last out and hours.
    void sheetsAgreeWithTheCsv_data() {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("month") << month() << QStringList{"--period", "month", "--from", "2026-10-01"};
        QTest::newRow("quarter, on three pages") << quarter() << QStringList{"--from", "2026-01-01"};
    }

    void sheetsAgreeWithTheCsv() {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, args);
        writeFile(path(QStringLiteral("time1.dat")), log);
        const Run run =
            hours(args + QStringList{"--tz", "America/Chicago", "--pdf", "sheets.pdf", "--csv", "days.csv"});
        // Either status will do, because the month has flagged days and the quarter has none.
        QVERIFY2(run.status == 0 || run.status == 1, qPrintable(run.err));

        QStringList csv = readAll(path(QStringLiteral("days.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(csv.size() > 1);
        // The first row names the columns. The rows after it are split at bare commas, which works
        // because the names in these logs contain none.
        csv.removeFirst();
        QMap<QString, QStringList> sheetLines; // employee -> the lines of their pages
        // The text after "Timesheet: " is the employee's name. Pages are joined in document order,
        // so the quarter's three sheets become one run of lines to search.
        for (const QStringList& page : pagesOf(path(QStringLiteral("sheets.pdf"))))
            sheetLines[page.value(0).mid(QStringLiteral("Timesheet: ").size())] << page;
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Turns a CSV date and time into the sheet's form, with the days past the row's own day
        // added. For the row of 2026-10-07, "2026-10-08 15:00:00" becomes "3:00:00 PM +1 day". An
        // empty field, such as a forgotten clock-out, stays empty.
        const auto time = [&](const QString& isoDateTime, const QDate& day) {
            if (isoDateTime.isEmpty())
                return QString();
            const QDateTime at = QDateTime::fromString(isoDateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QString text = english.toString(at.time(), QStringLiteral("h:mm:ss AP"));
            const qint64 later = day.daysTo(at.date());
            return later == 0 ? text : text + QStringLiteral(" +%1 day%2").arg(later).arg(later > 1 ? "s" : "");
        };
        QMap<QString, qsizetype> at;
        int rows = 0;
        for (const QString& row : csv) {
            const QStringList f = row.split(u',');
            const QDate day = QDate::fromString(f[1], Qt::ISODate);
            const QStringList hms = f[5].split(u':');
            const qint64 seconds = hms[0].toLongLong() * 3600 + hms[1].toInt() * 60 + hms[2].toInt();
            // Hundredths of an hour, rounded to the nearest in whole numbers: 1800 is half of the
            // 3600 divided by. 8:30:00 is 30600 seconds, and (3060000 + 1800) / 3600 gives 850,
            // shown as 8.50.
            const qint64 hundredths = (seconds * 100 + 1800) / 3600;
            // The beginning of the sheet's line for this day, up to the exact decimal hours.
            // simplified() closes the gap an empty time leaves, so Bob's 5th reads "Mon 2026-10-05
            // 9:00:00 AM 0:00:00 0.00", as it does on the sheet.
            const QString want =
                QStringList{
                    english.dayName(day.dayOfWeek(), QLocale::ShortFormat) + u' ' + f[1], time(f[3], day),
                    time(f[4], day), f[5],
                    QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'))}
                    .join(u' ')
                    .simplified();
            const QStringList& lines = sheetLines[f[0]];
            // A reference into the map, so each employee's search goes on from where the last
            // match was. That is what makes a day printed out of order fail. The line need only
            // begin with `want`, as overtime and flag columns follow.
            qsizetype& from = at[f[0]];
            while (from < lines.size() && !lines[from].startsWith(want))
                ++from;
            QVERIFY2(from < lines.size(),
                     qPrintable(QStringLiteral("no line \"%1\" in order on %2's sheets").arg(want, f[0])));
            ++rows;
        }
        // Guards against a CSV so short that the loop proves little. Ann's 22 weekdays in October
        // already pass this mark.
        QVERIFY(rows > 20);
    }

    // The fullest month on one page of either paper, every word inside the printable
    // area and clear of every other; the paper follows the locale.
    void aFullMonthFitsOnePage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("in");  // 7:07 in the morning in the locale's own form
        QTest::addColumn<QString>("out"); // 4:02 in the afternoon
        // Page sizes are in points, 72 to the inch: Letter is 8.5 by 11 inches, so 612 by 792.
        QTest::newRow("en_US: Letter") << QStringLiteral("en_US") << 612.0 << 792.0 << QStringLiteral("7:07:00 AM")
                                       << QStringLiteral("4:02:00 PM");
        QTest::newRow("en_GB: A4") << QStringLiteral("en_GB") << 595.0 << 842.0 << QStringLiteral("07:07:00")
                                   << QStringLiteral("16:02:00");
    }

    void aFullMonthFitsOnePage() {
        QFETCH(QString, locale);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QLocale::setDefault(QLocale(locale));
        // A failed check returns from the test at once, so the locale is put back by a guard on
        // every way out. Otherwise later tests would run with en_GB.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });

        // The sheet is drawn in this process because the locale set above would not reach a
        // program started from here.
        HoursReport report(QTimeZone("America/Chicago"), Rounding{15, Rounding::Nearest});
        fullestMonth(report);
        OvertimeRules rules;
        // The limits are in seconds. With nine rounded hours a day the fifth day of a full week
        // already passes 40 hours, and each ordinary day passes 8 but stays under 12, so double
        // time shows mainly on the 25th.
        rules.daily = 8 * 3600;
        rules.doubleAfter = 12 * 3600;
        rules.asked = true;
        // Only August is asked for, while the report also holds the days around it. The edge
        // weeks' 54 and 63 hours can come out right only if those outside days are counted for
        // overtime.
        HoursSummary summary = report.summary(QDate(2026, 8, 1), QDate(2026, 8, 31), rules);
        summary.period = QStringLiteral("month");
        QString error;
        const QString pdf = path(QStringLiteral("full.pdf"));
        QVERIFY2(Timesheet::writePdf(summary, pdf, &error), qPrintable(error));

        const QList<pdftext::Page> pages = pdftext::wordBoxes(pdf);
        QCOMPARE(pages.size(), 1);
        const pdftext::Page& page = pages.first();
        QCOMPARE(page.width, width);
        QCOMPARE(page.height, height);
        const QList<QStringList> text = pagesOf(pdf);
        const QString missing = missingInOrder(
            text.first(),
            {"Date First in Last out Hours Decimal Rounded Decimal Regular Overtime Double Flag",
             // The week before it already holds 54 hours: the 1st is all overtime.
             "Sat 2026-08-01 " + in + ' ' + out + " 8:55:00 8.92 9:00:00 9.00 0.00 9.00 0.00",
             "whole week 2026-07-26 to 2026-08-01: 54.00 hours for overtime", "! no clock-out (in " + in + ")",
             "! no clock-in (out " + out + ")", "! over 16 hours (in " + in + ")",
             "whole week 2026-08-30 to 2026-09-05: 63.00 hours for overtime", kSignatures});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" not in:\n") + text.first().join(u'\n')));

        // Makes sure there is enough text for the checks below to mean something; with no words
        // found, the loop would pass without testing anything.
        QVERIFY(page.words.size() > 400);
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            const pdftext::Word& w = page.words[i];
            // 36 points is a margin of half an inch on each side. The half point of slack allows
            // for rounding in the positions read back.
            QVERIFY2(w.left >= 36 - 0.5 && w.top >= 36 - 0.5 && w.right <= width - 36 + 0.5 &&
                         w.bottom <= height - 36 + 0.5,
                     qPrintable(QStringLiteral("a word at (%1, %2) to (%3, %4)")
                                    .arg(w.left)
                                    .arg(w.top)
                                    .arg(w.right)
                                    .arg(w.bottom)));
            // Starting from i + 1 compares each pair once and never a word with itself.
            for (qsizetype j = i + 1; j < page.words.size(); ++j) {
                const pdftext::Word& v = page.words[j];
                // How far the two words share the same span, negative when there is a gap between
                // them. Words collide only when both `across` and `down` exceed half a point: two
                // words in one column share much across but have a gap down, so they pass.
                const double across = std::min(w.right, v.right) - std::max(w.left, v.left);
                const double down = std::min(w.bottom, v.bottom) - std::max(w.top, v.top);
                QVERIFY2(
                    across <= 0.5 || down <= 0.5,
                    qPrintable(
                        QStringLiteral("words %1 and %2 overlap at (%3, %4)").arg(i).arg(j).arg(w.left).arg(w.top)));
            }
        }
    }

    // The PDF is replaced whole as the CSVs are: private when new, a replaced one keeping
    // its mode, and never written over a log or another report.
    void pdfFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("oldMode"); // 0: no file there before
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("mode"); // the PDF's afterwards; 0: none written
        QTest::addColumn<QString>("error");
        // The status is 1 although the PDF is written, because the month's log has flagged days.
        // Failures to write give 2.
        QTest::newRow("new: the owner's only") << QStringList{"--pdf", "sheets.pdf"} << 0 << 1 << 0600 << QString();
        QTest::newRow("replaced: keeps its mode")
            << QStringList{"--pdf", "sheets.pdf"} << 0644 << 1 << 0644 << QString();
        QTest::newRow("no such folder") << QStringList{"--pdf", "missing/sheets.pdf"} << 0 << 2 << 0
                                        << QStringLiteral("quorvel-hours: cannot write missing/sheets.pdf: ");
        QTest::newRow("over the log") << QStringList{"--pdf", "time1.dat"} << 0 << 2 << 0
                                      << QStringLiteral("quorvel-hours: --pdf time1.dat would overwrite the log "
                                                        "time1.dat\n");
        QTest::newRow("the same file as the CSV")
            << QStringList{"--csv", "sheets.pdf", "--pdf", "sheets.pdf"} << 0 << 2 << 0
            << QStringLiteral("quorvel-hours: --csv and --pdf both name sheets.pdf; give each its own file\n");
    }

    void pdfFile() {
        QFETCH(QStringList, args);
        QFETCH(int, oldMode);
        QFETCH(int, status);
        QFETCH(int, mode);
        QFETCH(QString, error);
        const QByteArray log = month();
        writeFile(path(QStringLiteral("time1.dat")), log);
        const QString pdf = path(QStringLiteral("sheets.pdf"));
        if (oldMode) {
            writeFile(pdf, "old");
            // Set outright after writing, because the mode a new file gets depends on the umask of
            // whoever runs the test.
            QVERIFY(::chmod(QFile::encodeName(pdf).constData(), mode_t(oldMode)) == 0);
        }

        const Run run = hours(args + QStringList{"--period", "month", "--from", "2026-10-01"});
        QVERIFY2(run.status == status, qPrintable(run.err));
        // Rows that succeed have an empty `error`, which any text starts with, so for them this
        // check decides nothing and the status and mode do.
        QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
        // Checked on every row, not just the one that names the log as the PDF: no run may change
        // the log.
        QCOMPARE(readAll(path(QStringLiteral("time1.dat"))).toUtf8(), log);
        if (status == 2)
            QCOMPARE(run.out, QString());
        struct stat info {};
        // Where no PDF is due, either there is no file or an older one still has its old content;
        // a half-written one fails.
        if (mode == 0) {
            QVERIFY(!QFile::exists(pdf) || readAll(pdf) == QLatin1String("old"));
            return;
        }
        QVERIFY(::stat(QFile::encodeName(pdf).constData(), &info) == 0);
        // The mask drops the file type that st_mode also holds and keeps the permission bits, with
        // set-user-ID, set-group-ID and sticky.
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(pdftext::pageCount(pdf), 2);
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.new-*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // --print sends the document --pdf writes to the default queue, as one job.
    void printsTheSamePagesAsThePdf() {
        writeFile(path(QStringLiteral("time1.dat")), month());
        const QStringList args{"--period", "month", "--from", "2026-10-01", "--tz", "America/Chicago"};
        Run run = hours(args + QStringList{"--pdf", "sheets.pdf"});
        QVERIFY2(run.status == 1, qPrintable(run.err));
        // Both runs read the same log with the same arguments, so the sheets can differ only by
        // where they are sent.
        run = hours(args + QStringList{"--print"});
        QVERIFY2(run.status == 1, qPrintable(run.err));
        QVERIFY2(!run.err.contains(QLatin1String("print")), qPrintable(run.err));

        // The program can end before the queue has finished with the job, so the job's file is
        // looked for only once the queue is idle.
        QVERIFY(cupsd(QStringLiteral("wait-idle")));
        QCOMPARE(jobs().size(), 1);
        const QString job = m_jobs.filePath(jobs().first());
        QCOMPARE(pdftext::pageCount(job), 2);
        // Compared as text, page by page, not as bytes, since a document may be rewritten on its
        // way through the queue.
        QCOMPARE(pagesOf(job), pagesOf(path(QStringLiteral("sheets.pdf"))));
        // The document's own paper, not the queue's default (Legal).
        for (const pdftext::Page& page : pdftext::wordBoxes(job)) {
            QCOMPARE(page.width, 612.0);
            QCOMPARE(page.height, 792.0);
        }
    }

    // The reasons are the console's, and nothing is left queued to come out later.
    void printFailsWithTheReason_data() {
        // `command` is the step that puts the queue into the failing state, and `reason` is only
        // how the message begins. Those ending in "(" are followed by a detail that the test
        // leaves open.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stopped") << QStringLiteral("disable") << QStringLiteral("the printer is stopped");
        QTest::newRow("rejecting jobs") << QStringLiteral("reject")
                                        << QStringLiteral("the printer is not accepting jobs");
        QTest::newRow("refusing the job when it comes")
            << QStringLiteral("refuse-pdf") << QStringLiteral("the printer did not take the job (");
        QTest::newRow("no default printer") << QStringLiteral("no-default") << QStringLiteral("no default printer (");
    }

    void printFailsWithTheReason() {
        QFETCH(QString, command);
        QFETCH(QString, reason);
        writeFile(path(QStringLiteral("time1.dat")), month());
        QVERIFY(cupsd(command));

        const Run run = hours({"--period", "month", "--from", "2026-10-01", "--print"});
        QCOMPARE(run.status, 2);
        const QString said = QStringLiteral("quorvel-hours: cannot print the timesheets: ") + reason;
        QVERIFY2(run.err.startsWith(said), qPrintable(run.err));
        // Together with the check before it this fixes both ends of the message, the reason and
        // the advice, and leaves free what stands between them.
        QVERIFY2(run.err.trimmed().endsWith(QLatin1String(
                     "; check that the default printer is online, accepting jobs and has paper, and try again")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Two ways a job could survive a failure: still waiting in the queue, or already delivered
        // as a document. Both must be empty.
        QCOMPARE(queued(), QString());
        QCOMPARE(jobs(), QStringList());
    }

    // Installed, quorvel-hours is in /usr/bin and its modules (the timesheets', printing)
    // in /usr/lib/quorvel; they are loaded from there only when no one but root or the
    // user could have put them there.
    void findsItsModulesWhereThePackagePutsThem_data() {
        QTest::addColumn<bool>("printing"); // the printing module there; the timesheets' always is
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("reason"); // how standard error begins, %1 the modules' folder; empty: printed
        QTest::newRow("both in ../lib/quorvel") << true << 0755 << QString();
        QTest::newRow("their folder writable by others")
            << true << 0777
            << QStringLiteral("quorvel-hours: the timesheets cannot be made: %1/libquorvel-hours-sheet.so is not "
                              "loaded: someone other than root or you could have changed it or its folder\n");
        QTest::newRow("no printing module")
            << false << 0755
            << QStringLiteral("quorvel-hours: cannot print the timesheets: the printing module could not be loaded: "
                              "Cannot load library %1/libquorvel-print.so: ");
    }

    void findsItsModulesWhereThePackagePutsThem() {
        QFETCH(bool, printing);
        QFETCH(int, folderMode);
        QFETCH(QString, reason);
        // A small copy of the installed layout, new for each row, so the program finds its modules
        // relative to its own place and a mode or module from one row cannot affect the next.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("usr/lib/quorvel")));
        const QString program = root.filePath(QStringLiteral("usr/bin/quorvel-hours"));
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_HOURS_BINARY), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString lib = root.filePath(QStringLiteral("usr/lib/quorvel"));
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SHEET_MODULE), lib + QStringLiteral("/libquorvel-hours-sheet.so")));
        if (printing)
            QVERIFY(QFile::copy(QStringLiteral(QUORVEL_PRINT_MODULE), lib + QStringLiteral("/libquorvel-print.so")));
        // Set after the modules are copied in, and by chmod so that the umask cannot take the
        // write bits out of 0777.
        QVERIFY(::chmod(QFile::encodeName(lib).constData(), mode_t(folderMode)) == 0);
        writeFile(path(QStringLiteral("time1.dat")), month());

        const Run run = hours({"--period", "month", "--from", "2026-10-01", "--print"}, program);
        // Waited for in the failing rows as well, so that a job sent by mistake would have arrived
        // before the last check looks for it.
        QVERIFY(cupsd(QStringLiteral("wait-idle")));
        if (reason.isEmpty()) {
            QVERIFY2(run.status == 1, qPrintable(run.err));
            QCOMPARE(jobs().size(), 1);
            return;
        }
        QCOMPARE(run.status, 2);
        // The message names the modules' folder, whose path is new on each run, so it is filled in
        // for %1 here and not in the table.
        QVERIFY2(run.err.startsWith(reason.arg(lib)), qPrintable(run.err));
        QCOMPARE(jobs(), QStringList());
    }
};

// QTEST_MAIN makes the application object that drawing a PDF in this process needs. The .moc file
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTimesheet)

#include "tst_timesheet.moc"

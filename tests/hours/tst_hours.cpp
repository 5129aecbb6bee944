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

QByteArray csvOf(const QStringList& rows) {
    return "\xEF\xBB\xBF" + rows.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Outcome {
    int status = -1;
    QString out, err;
};

// runHours in this process, its streams caught in memory.
Outcome runHere(const QStringList& args) {
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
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

struct Run {
    int status = -1;
    QString out, err;
};

// The real program, in `dir`, under the test runner's C locale: the English fallback.
Run runProgram(const QString& dir, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(QUORVEL_HOURS_BINARY), args);
    Run r;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The report of `log` read in blocks of `blockSize`, and the lines it skipped.
QString reportWithBlocks(const QString& path, qsizetype blockSize, QStringList* skipped) {
    HoursReport report;
    LogReader reader(
        report, [&](qint64 number, const QString& why) { *skipped << QStringLiteral("%1: %2").arg(number).arg(why); },
        blockSize);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int code = 0;
    const bool ok = fd >= 0 && reader.read(fd, &code);
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        return QStringLiteral("read failed");
    report.finish();
    return ReportText::table(report.summary(QDate(), QDate()));
}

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

    void commandLine_data();
    void commandLine();
    void periodCountsShiftsOnTheDayTheyBegan();
    void csvFileMatchesTheTableAndTheLogStaysUntouched();
    void logsNamedAreReadInOrderAsOneRecord();

private:
    QString m_dir;
};

void TestHours::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_dir = QDir::currentPath();
}

void TestHours::report_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errors");

    const QString mon = QStringLiteral("3/10/25"), tue = QStringLiteral("3/11/25"), wed = QStringLiteral("3/12/25");
    const QString ann = QStringLiteral("Ann"), bob = QStringLiteral("Bob");

    QTest::newRow("normal week, two shifts on Tuesday, after a header")
        << TextCodec::encode(kLongHeader) + "\r\n\r\n" + in(ann, "9:00:00 AM", mon) + out(ann, "5:00:00 PM", mon) +
               in(ann, "8:30:00 AM", tue) + out(ann, "12:00:00 PM", tue) + in(ann, "12:30:00 PM", tue) +
               out(ann, "5:15:00 PM", tue) + in(ann, "9:00:00 AM", wed) + out(ann, "5:00:00 PM", wed) +
               in(ann, "9:00:00 AM", "3/13/25") + out(ann, "5:00:00 PM", "3/13/25") + in(ann, "9:00:00 AM", "3/14/25") +
               out(ann, "1:20:00 PM", "3/14/25")
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-14\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Tue 2025-03-11   8:15:00     8.25\n"
                          "  Wed 2025-03-12   8:00:00     8.00\n"
                          "  Thu 2025-03-13   8:00:00     8.00\n"
                          "  Fri 2025-03-14   4:20:00     4.33\n"
                          "  Total           36:35:00    36.58\n"
                          "\n"
                          "Grand total       36:35:00    36.58\n")
        << QByteArray("\xEF\xBB\xBF"
                      "Employee,Date,Hours,Decimal hours,Flags\r\n"
                      "Ann,2025-03-10,8:00:00,8.00,\r\n"
                      "Ann,2025-03-11,8:15:00,8.25,\r\n"
                      "Ann,2025-03-12,8:00:00,8.00,\r\n"
                      "Ann,2025-03-13,8:00:00,8.00,\r\n"
                      "Ann,2025-03-14,4:20:00,4.33,\r\n"
                      "Ann,Total,36:35:00,36.58,\r\n"
                      ",Grand total,36:35:00,36.58,\r\n")
        << 0 << QString();

    QTest::newRow("forgotten clock-out, one still open at the end, a clock-out with no clock-in")
        << in(ann, "9:00:00 AM", mon) + in(ann, "9:00:00 AM", tue) + out(ann, "5:00:00 PM", tue) +
               out(bob, "5:00:00 PM", tue) + in(ann, "8:00:00 AM", wed)
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-12\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal  Flags\n"
                          "  Mon 2025-03-10  0:00:00     0.00  no clock-out (in 9:00:00 AM)\n"
                          "  Tue 2025-03-11  8:00:00     8.00\n"
                          "  Wed 2025-03-12  0:00:00     0.00  no clock-out (in 8:00:00 AM)\n"
                          "  Total           8:00:00     8.00\n"
                          "\n"
                          "Bob\n"
                          "  Day               Hours  Decimal  Flags\n"
                          "  Tue 2025-03-11  0:00:00     0.00  no clock-in (out 5:00:00 PM)\n"
                          "  Total           0:00:00     0.00\n"
                          "\n"
                          "Grand total       8:00:00     8.00\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2025-03-10,0:00:00,0.00,no clock-out (in 9:00:00 AM)",
                  "Ann,2025-03-11,8:00:00,8.00,", "Ann,2025-03-12,0:00:00,0.00,no clock-out (in 8:00:00 AM)",
                  "Bob,2025-03-11,0:00:00,0.00,no clock-in (out 5:00:00 PM)", "Ann,Total,8:00:00,8.00,",
                  "Bob,Total,0:00:00,0.00,", ",Grand total,8:00:00,8.00,"})
        << 1 << QString();

    QTest::newRow("over midnight and the year's end; sixteen hours exactly, and one second more")
        << in(ann, "10:00:00 PM", "12/31/24") + out(ann, "6:30:00 AM", "1/1/25") + in(ann, "6:00:00 AM", "1/2/25") +
               out(ann, "10:00:00 PM", "1/2/25") + in(ann, "6:00:00 AM", "1/3/25") + out(ann, "10:00:01 PM", "1/3/25")
        << QStringLiteral("Hours from 2024-12-31 to 2025-01-03\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Tue 2024-12-31   8:30:00     8.50\n"
                          "  Thu 2025-01-02  16:00:00    16.00\n"
                          "  Fri 2025-01-03  16:00:01    16.00  over 16 hours (in 6:00:00 AM)\n"
                          "  Total           40:30:01    40.50\n"
                          "\n"
                          "Grand total       40:30:01    40.50\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2024-12-31,8:30:00,8.50,",
                  "Ann,2025-01-02,16:00:00,16.00,", "Ann,2025-01-03,16:00:01,16.00,over 16 hours (in 6:00:00 AM)",
                  "Ann,Total,40:30:01,40.50,", ",Grand total,40:30:01,40.50,"})
        << 1 << QString();

    QTest::newRow("clock set back: a punch earlier than the one before, a clock-out before its clock-in")
        << in(ann, "9:00:00 AM", mon) + in(bob, "8:55:00 AM", mon) + out(ann, "5:00:00 PM", mon) +
               out(bob, "5:05:00 PM", mon) + in("Cat", "3:00:00 PM", tue) + out("Cat", "2:00:00 PM", tue)
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-11\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Bob\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Mon 2025-03-10   8:10:00     8.17  clock set back (in 8:55:00 AM)\n"
                          "  Total            8:10:00     8.17\n"
                          "\n"
                          "Cat\n"
                          "  Day                Hours  Decimal  Flags\n"
                          "  Tue 2025-03-11   0:00:00     0.00  clock set back (out 2:00:00 PM)\n"
                          "  Total            0:00:00     0.00\n"
                          "\n"
                          "Grand total       16:10:00    16.17\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2025-03-10,8:00:00,8.00,",
                  "Bob,2025-03-10,8:10:00,8.17,clock set back (in 8:55:00 AM)",
                  "Cat,2025-03-11,0:00:00,0.00,clock set back (out 2:00:00 PM)", "Ann,Total,8:00:00,8.00,",
                  "Bob,Total,8:10:00,8.17,", "Cat,Total,0:00:00,0.00,", ",Grand total,16:10:00,16.17,"})
        << 1 << QString();

    QTest::newRow("two employees interleaved, listed by name")
        << in(bob, "8:00:00 AM", mon) + in(ann, "8:05:00 AM", mon) + out(bob, "12:00:00 PM", mon) +
               in(bob, "12:30:00 PM", mon) + out(ann, "12:35:00 PM", mon) + in(ann, "1:05:00 PM", mon) +
               out(bob, "4:30:00 PM", mon) + out(ann, "5:00:00 PM", mon) + in(bob, "9:00:00 AM", tue) +
               out(bob, "5:00:00 PM", tue)
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-11\n"
                          "\n"
                          "Ann\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:25:00     8.42\n"
                          "  Total            8:25:00     8.42\n"
                          "\n"
                          "Bob\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Tue 2025-03-11   8:00:00     8.00\n"
                          "  Total           16:00:00    16.00\n"
                          "\n"
                          "Grand total       24:25:00    24.42\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2025-03-10,8:25:00,8.42,",
                  "Bob,2025-03-10,8:00:00,8.00,", "Bob,2025-03-11,8:00:00,8.00,", "Ann,Total,8:25:00,8.42,",
                  "Bob,Total,16:00:00,16.00,", ",Grand total,24:25:00,24.42,"})
        << 0 << QString();

    const QString odd = QStringLiteral("X >> Clocked out at  Y");
    QTest::newRow("names holding \" >> \" and even an action")
        << in("R >> D", "9:00:00 AM", mon) + in(odd, "9:10:00 AM", mon) + out("R >> D", "5:00:00 PM", mon) +
               out(odd, "5:10:00 PM", mon)
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "R >> D\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "X >> Clocked out at  Y\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Grand total       16:00:00    16.00\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "R >> D,2025-03-10,8:00:00,8.00,",
                  "X >> Clocked out at  Y,2025-03-10,8:00:00,8.00,", "R >> D,Total,8:00:00,8.00,",
                  "X >> Clocked out at  Y,Total,8:00:00,8.00,", ",Grand total,16:00:00,16.00,"})
        << 0 << QString();

    // The names as bytes of the code page: é, Š, ë, and 0x81, which it leaves undefined.
    const QByteArray jose = "Jos\xE9 \x8Aimek", zoe = "Zo\xEB \"Z\", Smith", ann81 = "Ann\x81";
    const auto raw = [](const QByteArray& name, bool in, const char* time) {
        return name + (in ? " >> Clocked in at  " : " >> Clocked out at  ") + time + " On ->    3/10/25\r\n\r\n";
    };
    QTest::newRow("code-page names, a comma and quotes")
        << raw(ann81, true, "9:00:00 AM") + raw(jose, true, "9:01:00 AM") + raw(zoe, true, "9:02:00 AM") +
               raw(ann81, false, "5:00:00 PM") + raw(jose, false, "5:01:00 PM") + raw(zoe, false, "5:02:00 PM")
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann?\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "José Šimek\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Zoë \"Z\", Smith\n"
                          "  Day                Hours  Decimal\n"
                          "  Mon 2025-03-10   8:00:00     8.00\n"
                          "  Total            8:00:00     8.00\n"
                          "\n"
                          "Grand total       24:00:00    24.00\n")
        << QByteArray("\xEF\xBB\xBF"
                      "Employee,Date,Hours,Decimal hours,Flags\r\n"
                      "Ann\xC2\x81,2025-03-10,8:00:00,8.00,\r\n"
                      "Jos\xC3\xA9 \xC5\xA0imek,2025-03-10,8:00:00,8.00,\r\n"
                      "\"Zo\xC3\xAB \"\"Z\"\", Smith\",2025-03-10,8:00:00,8.00,\r\n"
                      "Ann\xC2\x81,Total,8:00:00,8.00,\r\n"
                      "Jos\xC3\xA9 \xC5\xA0imek,Total,8:00:00,8.00,\r\n"
                      "\"Zo\xC3\xAB \"\"Z\"\", Smith\",Total,8:00:00,8.00,\r\n"
                      ",Grand total,24:00:00,24.00,\r\n")
        << 0 << QString();

    QTest::newRow("header lines only, both forms")
        << TextCodec::encode(kLongHeader) + "\r\n\r\n" +
               QByteArray(" New Time Clock Record starting...  3/10/25\r\n\r\n")
        << QStringLiteral("No punches in the log.\n"
                          "\n"
                          "Grand total  0:00:00  0.00\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", ",Grand total,0:00:00,0.00,"}) << 0 << QString();

    QTest::newRow("damaged lines are skipped with their numbers, the last one without its line end")
        << in(ann, "9:00:00 AM", mon) + QByteArray("Ann >> Clocked in at  9:0\r\n\r\n") + out(ann, "25:00:00 PM", mon) +
               out(ann, "5:00:00 PM", "2/30/25") + out(ann, "5:00:00 PM", mon) + QByteArray("hello")
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  8:00:00     8.00\n"
                          "  Total           8:00:00     8.00\n"
                          "\n"
                          "Grand total       8:00:00     8.00\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2025-03-10,8:00:00,8.00,", "Ann,Total,8:00:00,8.00,",
                  ",Grand total,8:00:00,8.00,"})
        << 1
        << QStringLiteral("quorvel-hours: time1.dat, line 3: not a punch line; skipped\n"
                          "quorvel-hours: time1.dat, line 5: the time \"25:00:00 PM\" cannot be read; skipped\n"
                          "quorvel-hours: time1.dat, line 7: the date \"2/30/25\" cannot be read; skipped\n"
                          "quorvel-hours: time1.dat, line 11: not a punch line; skipped\n");

    // The first date compared is then empty on both sides, before any date was read.
    QTest::newRow("a punch with an empty date, first in the log")
        << in(ann, "8:00:00 AM", QString()) + in(ann, "9:00:00 AM", mon) + out(ann, "5:00:00 PM", mon)
        << QStringLiteral("Hours from 2025-03-10 to 2025-03-10\n"
                          "\n"
                          "Ann\n"
                          "  Day               Hours  Decimal\n"
                          "  Mon 2025-03-10  8:00:00     8.00\n"
                          "  Total           8:00:00     8.00\n"
                          "\n"
                          "Grand total       8:00:00     8.00\n")
        << csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2025-03-10,8:00:00,8.00,", "Ann,Total,8:00:00,8.00,",
                  ",Grand total,8:00:00,8.00,"})
        << 1 << QStringLiteral("quorvel-hours: time1.dat, line 1: the date \"\" cannot be read; skipped\n");
}

void TestHours::report() {
    QFETCH(QByteArray, log);
    QFETCH(QString, table);
    QFETCH(QByteArray, csv);
    QFETCH(int, status);
    QFETCH(QString, errors);

    writeFile(kTimeLogName, log);
    QFile::remove(QStringLiteral("report.csv"));
    const Outcome o = runHere({QStringLiteral("--csv"), QStringLiteral("report.csv")});
    QCOMPARE(o.out, table);
    QCOMPARE(readFile(QStringLiteral("report.csv")), csv);
    QCOMPARE(o.err, errors);
    QCOMPARE(o.status, status);
}

void TestHours::readsWhatTheClockWritesInEveryLocale() {
    // Whatever the locale, the reader must give back the time and date the clock wrote,
    // or refuse a text the code page spoilt ('?'); it must never read a wrong one.
    QList<QTime> times;
    for (int s = 0; s < 86400; s += 3607)
        times << QTime(0, 0).addSecs(s);
    times << QTime(0, 0) << QTime(11, 59, 59) << QTime(12, 0) << QTime(23, 59, 59);
    QList<QDate> dates;
    for (QDate d(1969, 1, 1); d.year() <= 2068; d = d.addDays(97))
        dates << d;
    dates << QDate(2000, 2, 29) << QDate(1969, 1, 1) << QDate(2068, 12, 31) << QDate(1999, 12, 31) << QDate(2000, 1, 1);

    QStringList clean; // locales whose every text survived the code page
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        const PatternReader timeReader = PatternReader::punchTimes();
        const PatternReader dateReader = PatternReader::punchDates();
        QVERIFY2(timeReader.usable() && dateReader.usable(), qPrintable(locale.name()));
        bool spoilt = false;
        for (const QTime& t : times) {
            const QString text = TextCodec::decode(TextCodec::encode(longTimeText(t)));
            const std::optional<QTime> read = timeReader.time(text);
            spoilt = spoilt || text.contains(u'?');
            QVERIFY2(read ? *read == t : text.contains(u'?'), qPrintable(locale.name() + u' ' + text));
        }
        // A four-digit year reads any date; a two-digit one the hundred years of the rule.
        for (const QDate& d : dates) {
            const QString text = TextCodec::decode(TextCodec::encode(shortDateText(d)));
            const std::optional<QDate> read = dateReader.date(text);
            spoilt = spoilt || text.contains(u'?');
            QVERIFY2(read ? *read == d : text.contains(u'?'), qPrintable(locale.name() + u' ' + text));
        }
        if (!spoilt)
            clean << locale.name();
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The offices this is for: their texts must all have been read, not merely refused.
    for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "it_IT", "nl_NL", "sv_SE", "pt_BR"})
        QVERIFY2(clean.contains(QLatin1String(name)), name);
}

void TestHours::readsTimesAndDatesStrictly_data() {
    QTest::addColumn<bool>("isTime");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // ISO, or empty when it must be refused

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
    QTest::newRow("first year of the window") << false << "1/1/69"
                                              << "1969-01-01";
    QTest::newRow("last year of the window") << false << "12/31/68"
                                             << "2068-12-31";
    QTest::newRow("leap day of 2000") << false << "2/29/00"
                                      << "2000-02-29";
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
        const std::optional<QTime> t = PatternReader::punchTimes().time(text);
        QCOMPARE(t ? t->toString(Qt::ISODate) : QString(), expected);
    } else {
        const std::optional<QDate> d = PatternReader::punchDates().date(text);
        QCOMPARE(d ? d->toString(Qt::ISODate) : QString(), expected);
    }
}

void TestHours::splitsAtTheLastAction_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // empty: no punch line
    QTest::addColumn<bool>("clockedIn");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    QTest::newRow("plain") << "Ann >> Clocked in at  9:05:07 AM On ->    3/14/98"
                           << "Ann" << true << "9:05:07 AM"
                           << "3/14/98";
    QTest::newRow("an action inside the name") << "A >> Clocked in at  B >> Clocked out at  5:00:00 PM On ->    3/14/98"
                                               << "A >> Clocked in at  B" << false << "5:00:00 PM"
                                               << "3/14/98";
    QTest::newRow("the date marker only in the name") << "A On ->     >> Clocked in at  9:05:07 AM"
                                                      << "" << false << ""
                                                      << "";
    QTest::newRow("no name") << " >> Clocked in at  9:05:07 AM On ->    3/14/98"
                             << "" << false << ""
                             << "";
    QTest::newRow("header") << " New Time Clock Record starting...  3/14/98"
                            << "" << false << ""
                            << "";
    // Bytes of the code page's upper half next to the markers: none of them may pass
    // for the ASCII the byte reading looks for.
    QTest::newRow("code-page name and date") << QString::fromUtf8("Zoë ›› >> Clocked out at  5:00:00 PM On ->    Mär·14")
                                             << QString::fromUtf8("Zoë ››") << false << "5:00:00 PM"
                                             << QString::fromUtf8("Mär·14");
    QTest::newRow("a look-alike arrow") << QString::fromUtf8("Ann ›> Clocked in at  9:05:07 AM On ->    3/14/98")
                                        << "" << false << ""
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
    const std::optional<PunchLineBytes> parts = splitPunchLine(QByteArrayView(bytes));
    QCOMPARE(parts.has_value(), !name.isEmpty());
    // The start-up's reading of the last line must agree.
    const std::optional<LastPunch> last = parsePunchLine(QByteArrayView(bytes));
    QCOMPARE(last.has_value(), !name.isEmpty());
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
    const QString whole = reportWithBlocks(QStringLiteral("blocks.dat"), 1 << 20, &wholeSkipped);
    QCOMPARE(wholeSkipped, QStringList{QStringLiteral("7: not a punch line")});
    QVERIFY2(whole.contains(QStringLiteral("  Mon 2025-03-10  13:01:03")), qPrintable(whole));
    for (const qsizetype size : {1, 2, 3, 7, 13, 64, 100}) {
        QStringList skipped;
        QCOMPARE(reportWithBlocks(QStringLiteral("blocks.dat"), size, &skipped), whole);
        QCOMPARE(skipped, wholeSkipped);
    }
}

void TestHours::skipsAnOverlongLineWithoutHoldingIt() {
    const QString mon = QStringLiteral("3/10/25");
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
    const QString name(RosterFile::kMaxRead, u'N');
    writeFile(QStringLiteral("long.dat"), in(name, "12:00:00 AM", "12/31/25") + out(name, "11:59:59 PM", "12/31/25"));
    for (const qsizetype size : {4096, 256 * 1024}) {
        QStringList skipped;
        const QString table = reportWithBlocks(QStringLiteral("long.dat"), size, &skipped);
        QCOMPARE(skipped, QStringList());
        QVERIFY2(table.contains(QStringLiteral("Grand total       23:59:59")), qPrintable(table.right(200)));
    }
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
    QTest::newRow("the CSV onto the log") << shift << QStringList{"--csv", "time1.dat"} << 2
                                          << "quorvel-hours: --csv time1.dat would overwrite the log time1.dat\n";
}

void TestHours::commandLine() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, errors);

    const QString dir = m_dir + QStringLiteral("/cli");
    QDir(dir).removeRecursively();
    QVERIFY(QDir().mkpath(dir));
    if (!log.isEmpty())
        writeFile(dir + QStringLiteral("/time1.dat"), log);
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
    const Run r = runProgram(dir, {"--from", "2025-03-10", "--to", "2025-03-11"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QStringLiteral("Hours from 2025-03-10 to 2025-03-11\n"
                                   "\n"
                                   "Ann\n"
                                   "  Day                Hours  Decimal\n"
                                   "  Mon 2025-03-10   8:00:00     8.00\n"
                                   "  Tue 2025-03-11   7:00:00     7.00\n"
                                   "  Total           15:00:00    15.00\n"
                                   "\n"
                                   "Grand total       15:00:00    15.00\n"));
    QCOMPARE(r.status, 0);

    const Run later = runProgram(dir, {"--from", "2025-03-13"});
    QCOMPARE(later.out, QStringLiteral("No punches from 2025-03-13.\n"
                                       "\n"
                                       "Grand total  0:00:00  0.00\n"));
    QCOMPARE(later.status, 0);
}

void TestHours::csvFileMatchesTheTableAndTheLogStaysUntouched() {
    const QString dir = m_dir + QStringLiteral("/csv");
    QVERIFY(QDir().mkpath(dir));
    const QByteArray log = in("Ann", "9:00:00 AM", "3/10/25") + out("Ann", "5:00:00 PM", "3/10/25") +
                           out("Bob, Jr.", "5:00:00 PM", "3/10/25");
    const QString logPath = dir + QStringLiteral("/time1.dat");
    writeFile(logPath, log);
    QVERIFY(QFile(logPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(logPath).constData(), &before), 0);
    writeFile(dir + QStringLiteral("/old.csv"), "left over from last week, longer than the new one\r\n");

    const Run r = runProgram(dir, {"--csv", "old.csv", "--to", "2025-03-10"});
    QCOMPARE(r.status, 1);
    QCOMPARE(readFile(dir + QStringLiteral("/old.csv")),
             csvOf({"Employee,Date,Hours,Decimal hours,Flags", "Ann,2025-03-10,8:00:00,8.00,",
                    "\"Bob, Jr.\",2025-03-10,0:00:00,0.00,no clock-in (out 5:00:00 PM)", "Ann,Total,8:00:00,8.00,",
                    "\"Bob, Jr.\",Total,0:00:00,0.00,", ",Grand total,8:00:00,8.00,"}));
    QVERIFY2(r.out.contains(QStringLiteral("  Mon 2025-03-10  0:00:00     0.00  no clock-in (out 5:00:00 PM)\n")),
             qPrintable(r.out));

    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(logPath).constData(), &after), 0);
    QCOMPARE(readFile(logPath), log);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mode, before.st_mode);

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

    const Run help = runProgram(dir, {"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.contains(QStringLiteral("yyyy-mm-dd")), qPrintable(help.out));
}

QTEST_GUILESS_MAIN(TestHours)
#include "tst_hours.moc"

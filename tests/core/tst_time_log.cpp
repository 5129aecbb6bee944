/*
 * Checks the entries that punching in or out appends to the time log, byte for byte, and what is
 * left when appending fails. A settable clock supplies date and time and notes the order of the
 * questions. The failure tests build real obstacles in the working directory, such as a directory,
 * a FIFO or a size limit, while a failing close is simulated by a wrapper put in at link time. The
 * log has one fixed name, so every test starts by removing whatever stands under it.
 */
#include "core/Clock.h"
#include "core/DateTimeText.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The test binary is linked with --wrap=close, so every close() of the log code comes
// here: it can be made to fail once, after the real close, as a network file system's
// close may fail after the data went out.
bool g_failNextClose = false;
// With --wrap=close the linker sends calls of close to __wrap_close and lets this name reach the
// real function.
extern "C" int __real_close(int fd);
extern "C" int __wrap_close(int fd) {
    const int result = __real_close(fd);
    // The descriptor is really released by now; only the reported result is changed. Clearing the
    // flag limits the fault to one close and lets a test see that it took place.
    if (g_failNextClose && result == 0) {
        g_failNextClose = false;
        errno = EIO;
        return -1;
    }
    return result;
}

namespace {

// Remembers the order in which date and time were asked for.
class OrderClock : public Clock {
public:
    // These defaults appear in the log as 9:05:07 AM and 3/14/98; a test that needs another moment
    // sets the fields itself.
    QDate date{1998, 3, 14};
    QTime time{9, 5, 7};
    QStringList reads;

    QDate currentDate() override {
        reads << QStringLiteral("date");
        return date;
    }
    QTime currentTime() override {
        reads << QStringLiteral("time");
        return time;
    }
};

// A missing log gives a marker text instead of empty bytes, so it cannot be confused with a log
// that exists but is empty.
QByteArray logBytes() {
    QFile f(kTimeLogName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no log>");
    return f.readAll();
}

void writeLog(const QByteArray& bytes) {
    QFile f(kTimeLogName);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TimeLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Fixes the default locale, so that the settings of the machine running the test cannot
        // affect the expected text.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QFile::remove(kTimeLogName);
        // Removing a file does nothing to a directory, and rmdir does nothing to a file, so the
        // two calls together clear either kind. Failures are ignored because usually there is
        // nothing to remove.
        QDir().rmdir(kTimeLogName);
    }

    void punchLineBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("clockedIn");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("in, morning") << "Ann" << true << QTime(9, 5, 7) << QDate(1998, 3, 14)
                                     << QByteArray("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n");
        QTest::newRow("out, afternoon") << "Ann" << false << QTime(17, 30, 0) << QDate(1998, 12, 1)
                                        << QByteArray("Ann >> Clocked out at  5:30:00 PM On ->    12/1/98\r\n\r\n");
        // Hour 0 is written as 12 AM. Month and day get no leading zero, but the year always has
        // two digits, so 2005 becomes 05.
        QTest::newRow("midnight, 2000s") << "Bo" << true << QTime(0, 0, 9) << QDate(2005, 1, 2)
                                         << QByteArray("Bo >> Clocked in at  12:00:09 AM On ->    1/2/05\r\n\r\n");
        // The name goes in as it is, without escaping, so the separator can occur twice in a line.
        QTest::newRow("name holding the separator")
            << "A >> B" << true << QTime(9, 5, 7) << QDate(1998, 3, 14)
            << QByteArray("A >> B >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n");
        QTest::newRow("code page name") << QString::fromUtf8("Zoë") << false << QTime(9, 5, 7) << QDate(1998, 3, 14)
                                        << QByteArray("Zo\xEB >> Clocked out at  9:05:07 AM On ->    3/14/98\r\n\r\n");
    }

    // A missing log is created holding exactly the one entry.
    void punchLineBytes() {
        QFETCH(QString, name);
        QFETCH(bool, clockedIn);
        QFETCH(QTime, time);
        QFETCH(QDate, date);
        QFETCH(QByteArray, expected);
        OrderClock clock;
        clock.time = time;
        clock.date = date;
        QString error;
        QVERIFY(appendPunchLine(clock, name, clockedIn, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(logBytes(), expected);
        // A punch asks the clock once for each value, the date first and then the time.
        QCOMPARE(clock.reads, (QStringList{QStringLiteral("date"), QStringLiteral("time")}));
    }

    // Entries go after whatever is there, in the order punched; nothing is rewritten.
    void appendsInOrder() {
        const QByteArray header("                          New Time Clock Record starting... Saturday, March 14, "
                                "1998\r\n\r\n");
        writeLog(header);
        OrderClock clock;
        QVERIFY(appendPunchLine(clock, QStringLiteral("Ann"), true));
        // Noon is the other special hour: 12 stays 12 but turns to PM.
        clock.time = QTime(12, 0, 0);
        QVERIFY(appendPunchLine(clock, QStringLiteral("Ann"), false));
        QCOMPARE(logBytes(), header + "Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"
                                      "Ann >> Clocked out at  12:00:00 PM On ->    3/14/98\r\n\r\n");
    }

    void failureLeavesTheLogAsItWas_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("a directory in the log's place") << "directory";
        QTest::newRow("disk full part-way through the entry") << "full";
        QTest::newRow("read-only working directory") << "read-only";
        QTest::newRow("a FIFO in the log's place") << "fifo";
        QTest::newRow("a link to /dev/null in the log's place") << "null";
    }

    // Once the entry is synced it is on the disk: a close that fails afterwards must not
    // make the punch look unrecorded (the card would turn back while the log holds it).
    void failingCloseAfterTheSyncKeepsThePunch() {
        OrderClock clock;
        // Set just before the append, so that the log's own close is the one that fails.
        g_failNextClose = true;
        QString error;
        const bool ok = appendPunchLine(clock, QStringLiteral("Ann"), true, &error);
        // If the flag were still set, no close would have failed and the rest of the test would
        // prove nothing.
        QVERIFY2(!g_failNextClose, "the append never closed the log");
        g_failNextClose = false;
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(logBytes(), QByteArray("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"));
    }

    void failureLeavesTheLogAsItWas() {
        QFETCH(QString, fixture);
        const QByteArray before("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n");
        OrderClock clock;
        QString error;
        // Starts as true, so a fixture that never tries to append fails at the end.
        bool ok = true;
        if (fixture == QLatin1String("directory")) {
            QVERIFY(QDir().mkdir(kTimeLogName));
            ok = appendPunchLine(clock, QStringLiteral("Ann"), false, &error);
            QVERIFY(QFileInfo(kTimeLogName).isDir());
        } else if (fixture == QLatin1String("fifo") || fixture == QLatin1String("null")) {
            // With a reader waiting, a FIFO would take the entry; /dev/null would swallow it.
            const QByteArray path = QFile::encodeName(kTimeLogName);
            int reader = -1;
            if (fixture == QLatin1String("fifo")) {
                QCOMPARE(::mkfifo(path.constData(), 0644), 0);
                // Non-blocking, because a plain open for reading would wait here for a writer.
                // With this reader present, an open for writing would succeed, so only a check of
                // the file's kind can refuse it.
                reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
                QVERIFY(reader >= 0);
            } else {
                // The link is followed on opening, so the refusal has to depend on what it leads
                // to.
                QCOMPARE(::symlink("/dev/null", path.constData()), 0);
            }
            ok = appendPunchLine(clock, QStringLiteral("Ann"), false, &error);
            if (reader >= 0) {
                char byte;
                // A result of 0 is end of file: no byte arrived and no writer is left. An append
                // that still held the FIFO open would give -1 instead.
                QCOMPARE(::read(reader, &byte, 1), ssize_t(0));
                ::close(reader);
            }
            QCOMPARE(error, QStringLiteral("not a regular file"));
        } else if (fixture == QLatin1String("full")) {
            writeLog(before);
            // Room for ten more bytes only: the write stops inside the entry.
            struct rlimit oldLimit {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
            // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored,
            // it lets the write fail with an error that the log code can report.
            const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = oldLimit;
            // Only the soft limit is lowered. The hard one stays, so an ordinary process may raise
            // the soft limit again afterwards.
            small.rlim_cur = rlim_t(before.size() + 10);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            {
                // The guard ends with this block, so limit and signal are back to normal before
                // the checks below, which may leave the function early.
                const auto restore = qScopeGuard([&] {
                    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
                    std::signal(SIGXFSZ, oldSignal);
                });
                ok = appendPunchLine(clock, QStringLiteral("Ann"), false, &error);
            }
            // Ten bytes of room take "Ann >> Clo" and no more, so a piece that got in must have
            // been cut off again.
            QCOMPARE(logBytes(), before);
        } else {
            QVERIFY(QDir().mkdir(QStringLiteral("ro")));
            // Without write permission on the directory no new file can be created in it, and the
            // log does not exist there yet.
            QCOMPARE(::chmod("ro", 0555), 0);
            const auto writable = qScopeGuard([] { ::chmod("ro", 0755); });
            if (::geteuid() == 0) {
                // The superuser writes anywhere: try it as an ordinary user in a child,
                // which enters the directory before it gives up its rights.
                const pid_t child = ::fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    // The order matters: the group is changed while the process still has the
                    // right to do so, which setuid takes away. Exit code 2 means that this
                    // preparation failed, not the append.
                    if (::chdir("ro") != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                        ::_exit(2);
                    // The child reports through its exit code: 0 for a refusal with a reason, 1 if
                    // the entry was written, 3 if the reason is missing. It leaves by _exit so
                    // that it does not run the rest of the test program a second time.
                    const bool wrote = appendPunchLine(clock, QStringLiteral("Ann"), false, &error);
                    ::_exit(wrote ? 1 : (error.isEmpty() ? 3 : 0));
                }
                int status = -1;
                QCOMPARE(::waitpid(child, &status, 0), child);
                // A child killed by a signal has no exit code, so this is checked before the code
                // is read.
                QVERIFY(WIFEXITED(status));
                QCOMPARE(WEXITSTATUS(status), 0); // refused, with a reason
                // The child worked on its own copy of the variables, so the parent sets both to
                // the outcome just confirmed, for the shared checks at the end.
                ok = false;
                error = QStringLiteral("checked in the child");
            } else {
                QVERIFY(QDir::setCurrent(QStringLiteral("ro")));
                // Goes back up when the branch ends, since the next check names the log by its
                // path through "ro".
                const auto back = qScopeGuard([] { QDir::setCurrent(QStringLiteral("..")); });
                ok = appendPunchLine(clock, QStringLiteral("Ann"), false, &error);
            }
            QVERIFY(!QFile::exists(QStringLiteral("ro/") + kTimeLogName));
        }
        // Shared by all fixtures: whatever the obstacle, the append must report failure and say
        // why.
        QVERIFY(!ok);
        QVERIFY2(!error.isEmpty(), "a failure comes with a reason");
    }
};

QTEST_GUILESS_MAIN(TimeLogTest)
#include "tst_time_log.moc"

/*
 * Checks that the time log is shown, given headers, backed up and started afresh byte for byte,
 * and that a step that fails leaves what was there. The tests work on real files in the working
 * directory: init() empties it before each test function and data row, put() lays down the bytes,
 * a TimeLogFile call runs, and bytesOf() and entries() compare contents and names afterwards.
 * Because init() deletes whatever entries() lists, the program must be started in a folder that
 * holds nothing of value.
 */
#include "core/TimeLog.h"
#include "core/TimeLogFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray
    kHeader("                          New Time Clock Record starting... Saturday, March 14, 1998\r\n\r\n");
const QByteArray kPunches("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"
                          "Ann >> Clocked out at  5:30:00 PM On ->    3/14/98\r\n\r\n");

// A file that cannot be opened gives the marker "<missing>" and not an empty array, so a
// comparison with an empty log, as in the first row of displayText_data(), still fails when the
// file is not there.
QByteArray bytesOf(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void put(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// QDir::System is needed for the FIFO that unreadableLog() makes: without it the FIFO would not be
// listed, init() would leave it behind, and the next test would find it in the log's place.
// Sorting by name lets the tests compare whole lists.
QStringList entries() {
    return QDir(QStringLiteral(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

} // namespace

class TestTimeLogFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // The mode is opened up before anything is removed, because a test may leave a read-only
        // entry, and a directory without write permission could not be emptied by an ordinary
        // user.
        for (const QString& name : entries()) {
            ::chmod(QFile::encodeName(name).constData(), 0755);
            if (QFileInfo(name).isDir())
                QDir(name).removeRecursively();
            else
                QFile::remove(name);
        }
    }

    // The expected text is the log's name followed directly by the lines, with nothing between
    // them. So "time1.data\r\nb\r\n" is "time1.dat" and then the lines "a" and "b", not a file
    // called time1.data. Every line comes out ended by CR LF, however it ended in the log.
    void displayText_data() {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << QByteArray() << "time1.dat";
        QTest::newRow("a fresh log: header and its empty line")
            << kHeader << "time1.dat" + QString::fromLatin1(kHeader);
        QTest::newRow("punches after the header")
            << kHeader + kPunches << "time1.dat" + QString::fromLatin1(kHeader + kPunches);
        QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r\rc\r") << "time1.data\r\nb\r\n\r\nc\r\n";
        QTest::newRow("CR LF and lone CR mixed") << QByteArray("a\r\nb\rc\r\n") << "time1.data\r\nb\r\nc\r\n";
        QTest::newRow("last line without a line end") << QByteArray("a\r\nb") << "time1.data\r\nb\r\n";
        QTest::newRow("only a line end: one empty line") << QByteArray("\r\n") << "time1.dat\r\n";
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\n\r\nx\r\n") << "time1.dat\r\n\r\n\r\nx\r\n";
        // A lone LF ends no line: it stays in the line's text.
        QTest::newRow("lone LF is text") << QByteArray("a\nb") << "time1.data\nb\r\n";
        // The LF stays in the first line as text and the CR ends that line, which gives "a\n" and
        // "b", each with CR LF after it.
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << "time1.data\n\r\nb\r\n";
        QTest::newRow("code-page name") << QByteArray("Zo\xEB \x80\x81 >> x\r\n")
                                        << "time1.dat" + QString::fromUtf8("Zoë €") + QChar(0x81) + " >> x\r\n";
    }

    void displayText() {
        QFETCH(QByteArray, log);
        QFETCH(QString, text);
        QCOMPARE(TimeLogFile::displayText(log), text);
        // From the disk it is the same text, and reading changes nothing.
        put(kTimeLogName, log);
        QString read;
        QVERIFY(TimeLogFile::readDisplayText(&read));
        QCOMPARE(read, text);
        QCOMPARE(bytesOf(kTimeLogName), log);
    }

    void unreadableLog_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no log") << "none"
                                << "No such file or directory";
        QTest::newRow("a directory in its place") << "dir"
                                                  << "not a regular file";
        QTest::newRow("a FIFO in its place") << "fifo"
                                             << "not a regular file";
    }

    void unreadableLog() {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        // A fixture of "none" matches neither branch and leaves the directory empty. The FIFO has
        // no writer, so a plain blocking open for reading would hang here; the call has to come
        // back with a refusal.
        if (fixture == QLatin1String("dir"))
            QVERIFY(QDir().mkdir(kTimeLogName));
        else if (fixture == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(kTimeLogName).constData(), 0644), 0);
        // The text starts out filled so that the check after the call can tell "left alone" from
        // "cleared": a failed read must not touch the caller's string.
        QString text = QStringLiteral("kept");
        QString error;
        QVERIFY(!TimeLogFile::readDisplayText(&text, &error));
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(error, reason);
    }

    void headers() {
        const QDate date(1998, 12, 18);
        QCOMPARE(TimeLogFile::normalHeader(date),
                 QString(26, u' ') + "New Time Clock Record starting... Friday, December 18, 1998");
        QCOMPARE(TimeLogFile::failureHeader(date, 26),
                 QString(26, u' ') + "New Time Clock Record starting...  12/18/98");
        QCOMPARE(TimeLogFile::failureHeader(date, 1), " New Time Clock Record starting...  12/18/98");
    }

    // A fresh log after a removal, and a header after whatever a log already holds.
    void writeHeader() {
        const QString header = TimeLogFile::normalHeader(QDate(1998, 3, 14));
        QVERIFY(TimeLogFile::writeHeader(header));
        QCOMPARE(bytesOf(kTimeLogName), kHeader);
        QVERIFY(TimeLogFile::writeHeader(TimeLogFile::failureHeader(QDate(1998, 3, 14), 1)));
        QCOMPARE(bytesOf(kTimeLogName), kHeader + " New Time Clock Record starting...  3/14/98\r\n\r\n");
    }

    // Each run replaces the one backup with the log as it is then; the log stays.
    void backUpCopiesTheLogWhole() {
        const QByteArray first = kHeader + kPunches;
        put(kTimeLogName, first);
        put(kTimeLogBackupName, "an older backup\r\n");
        QString error;
        QVERIFY2(TimeLogFile::backUp(&error), qPrintable(error));
        QCOMPARE(bytesOf(kTimeLogBackupName), first);
        QCOMPARE(bytesOf(kTimeLogName), first);

        // Large enough that a copy in pieces would show.
        QByteArray big;
        // Each entry is a little under 60 bytes, so this makes more than 2 MB. The running number
        // makes every entry different, so a piece that is lost, repeated or out of order changes
        // the comparison.
        for (int i = 0; i < 40000; ++i)
            big += "Bo >> Clocked in at  12:00:09 AM On ->    1/2/05 #" + QByteArray::number(i) + "\r\n\r\n";
        put(kTimeLogName, big);
        QVERIFY2(TimeLogFile::backUp(&error), qPrintable(error));
        QCOMPARE(bytesOf(kTimeLogBackupName), big);
        QCOMPARE(entries(), (QStringList{kTimeLogBackupName, kTimeLogName}));
    }

    // The fresh log takes the old one's place whole; what cannot be replaced stays.
    void startFresh() {
        const QString header = TimeLogFile::normalHeader(QDate(1998, 3, 14));
        const QByteArray fresh =
            "                          New Time Clock Record starting... Saturday, March 14, 1998\r\n\r\n";
        put(kTimeLogName, kPunches);
        QString error;
        QVERIFY2(TimeLogFile::startFresh(header, &error), qPrintable(error));
        QCOMPARE(bytesOf(kTimeLogName), fresh);
        QCOMPARE(entries(), QStringList{kTimeLogName});

        QVERIFY(QFile::remove(kTimeLogName));
        QVERIFY2(TimeLogFile::startFresh(header, &error), qPrintable(error));
        QCOMPARE(bytesOf(kTimeLogName), fresh);

        QVERIFY(QFile::remove(kTimeLogName));
        QVERIFY(QDir().mkdir(kTimeLogName));
        QVERIFY(!TimeLogFile::startFresh(header, &error));
        QCOMPARE(error, QStringLiteral("Is a directory"));
        QCOMPARE(entries(), QStringList{kTimeLogName});
    }

    // Whatever stops the copy, the old backup is whole and nothing else is left behind.
    void failedBackUpKeepsTheOldOne_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no log") << "none"
                                << "No such file or directory";
        QTest::newRow("a directory in the log's place") << "log dir"
                                                        << "not a regular file";
        QTest::newRow("the disk fills part-way through the copy") << "full"
                                                                  << "File too large";
        QTest::newRow("a read-only backup") << "read-only"
                                            << "Permission denied";
        QTest::newRow("a directory in the backup's place") << "backup dir"
                                                           << "Is a directory";
    }

    void failedBackUpKeepsTheOldOne() {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        const QByteArray oldBackup = "the backup of last year\r\n\r\n";
        const QByteArray log = kHeader + kPunches;
        if (fixture == QLatin1String("log dir"))
            QVERIFY(QDir().mkdir(kTimeLogName));
        else if (fixture != QLatin1String("none"))
            put(kTimeLogName, log);
        if (fixture == QLatin1String("backup dir"))
            QVERIFY(QDir().mkdir(kTimeLogBackupName));
        else
            put(kTimeLogBackupName, oldBackup);
        // Taken after the fixture is in place and before the call, so the later comparison shows
        // any temporary file left behind as well as any file that went missing.
        const QStringList before = entries();

        QString error;
        bool backedUp = true;
        if (fixture == QLatin1String("full")) {
            // The old backup is 27 bytes, so the limit is 37. The log's header alone is longer
            // than that, with its 26 spaces before the text, so the copy must break off inside it.
            // The limit object belongs to this block, and the comparisons come after it.
            FileSizeLimit limit(oldBackup.size() + 10); // the old one fits, the log does not
            QVERIFY(limit.isSet());
            backedUp = TimeLogFile::backUp(&error);
        } else if (fixture == QLatin1String("read-only")) {
            // Mode bits do not stop root, so a read-only backup would be no obstacle if the tests
            // ran as root. The step is therefore made as an ordinary user, and the result carries
            // back both its outcome and its reason; an empty result fails the test.
            QCOMPARE(::chmod(QFile::encodeName(kTimeLogBackupName).constData(), 0444), 0);
            // The ordinary user may read the log it backs up.
            QCOMPARE(::chmod(QFile::encodeName(kTimeLogName).constData(), 0666), 0);
            const std::optional<StepAsUser> step =
                asOrdinaryUser([](QString* why) { return TimeLogFile::backUp(why); });
            QVERIFY(step);
            backedUp = step->done;
            error = step->reason;
        } else {
            backedUp = TimeLogFile::backUp(&error);
        }
        QVERIFY(!backedUp);
        QCOMPARE(error, reason);
        QCOMPARE(entries(), before);
        if (fixture != QLatin1String("backup dir"))
            QCOMPARE(bytesOf(kTimeLogBackupName), oldBackup);
        if (fixture != QLatin1String("none") && fixture != QLatin1String("log dir"))
            QCOMPARE(bytesOf(kTimeLogName), log);
    }
};

QTEST_GUILESS_MAIN(TestTimeLogFile)
#include "tst_time_log_file.moc"

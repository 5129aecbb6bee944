#include "core/WholeFile.h"
#include "tests/support/DirectoryState.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void put(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The id of a process that has ended and been reaped.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearDirectory(); }

    // Only the temporaries of ended processes go; the files they were meant to replace,
    // a running process's temporary, look-alikes and directories stay.
    void staleTemporariesGo() {
        const QByteArray ended = QByteArray::number(qint64(endedProcess()));
        const QByteArray running = QByteArray::number(qint64(::getppid()));
        const QByteArray own = QByteArray::number(qint64(::getpid()));
        put(QStringLiteral("time1.dat"), "log");
        put(QString::fromLatin1("time1.bak.new-" + ended + "-0"), "half a backup");
        put(QString::fromLatin1("Emplee3.dat.new-" + ended + "-7"), "Ann");
        put(QString::fromLatin1("Emplee4.dat.new-" + running + "-1"), "Bo");
        put(QString::fromLatin1("Emplee5.dat.new-" + own + "-2"), "Cy");
        put(QStringLiteral("notes.new-draft"), "kept");
        put(QString::fromLatin1("notes.new-" + ended), "kept");
        QVERIFY(QDir().mkdir(QString::fromLatin1("folder.new-" + ended + "-3")));

        WholeFile::removeStaleTemporaries(QStringLiteral("."));

        QStringList expected{
            QString::fromLatin1("Emplee4.dat.new-" + running + "-1=Bo"),
            QString::fromLatin1("Emplee5.dat.new-" + own + "-2=Cy"),
            QString::fromLatin1("folder.new-" + ended + "-3/"),
            QString::fromLatin1("notes.new-" + ended + "=kept"),
            QStringLiteral("notes.new-draft=kept"),
            QStringLiteral("time1.dat=log"),
        };
        expected.sort();
        QStringList state = directoryState();
        state.sort();
        QCOMPARE(state, expected);
    }

    // A write that fails leaves the target as it was and no temporary beside it.
    // A file made anew is private; a file replaced keeps its mode unless it must be private.
    void modes_data() {
        QTest::addColumn<int>("before"); // -1: no file yet
        QTest::addColumn<bool>("forcePrivate");
        QTest::addColumn<int>("after");
        QTest::newRow("new file") << -1 << false << 0600;
        QTest::newRow("new private file") << -1 << true << 0600;
        QTest::newRow("shared file keeps its mode") << 0644 << false << 0644;
        QTest::newRow("group file keeps its mode") << 0640 << false << 0640;
        QTest::newRow("shared file made private") << 0644 << true << 0600;
    }

    void modes() {
        QFETCH(int, before);
        QFETCH(bool, forcePrivate);
        QFETCH(int, after);
        const mode_t oldMask = ::umask(0);
        if (before >= 0) {
            put(QStringLiteral("target.dat"), "old");
            QCOMPARE(::chmod("target.dat", mode_t(before)), 0);
        }
        const bool written = WholeFile::write(QStringLiteral("target.dat"), "new", nullptr,
                                              forcePrivate ? WholeFile::Access::Private : WholeFile::Access::KeepOrPrivate);
        ::umask(oldMask);
        QVERIFY(written);
        struct stat info {};
        QCOMPARE(::stat("target.dat", &info), 0);
        QCOMPARE(int(info.st_mode & 07777), after);
        QVERIFY(WholeFile::copy(QStringLiteral("target.dat"), QStringLiteral("copy.dat")));
        QCOMPARE(::stat("copy.dat", &info), 0);
        QCOMPARE(int(info.st_mode & 07777), 0600);
    }

    void failedWriteLeavesTheTarget() {
        QVERIFY(QDir().mkdir(QStringLiteral("time1.dat")));
        QString error;
        QVERIFY(!WholeFile::write(QStringLiteral("time1.dat"), "fresh", &error));
        QCOMPARE(error, QStringLiteral("Is a directory"));
        QCOMPARE(directoryState(), QStringList{"time1.dat/"});
        QVERIFY2(WholeFile::write(QStringLiteral("Emplee1.dat"), "Ann\r\n", &error), qPrintable(error));
        QCOMPARE(directoryState(), (QStringList{"Emplee1.dat=Ann\r\n", "time1.dat/"}));
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"

#include "core/WholeFile.h"
#include "tests/support/DirectoryState.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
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

// The names in the working directory that look like a replace's temporary file.
QStringList temporaries() {
    return QDir().entryList({QStringLiteral("*.new-*")}, QDir::Files | QDir::Hidden | QDir::System);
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

    // The pieces reach the target only at the commit; until then it is the old file and
    // the pieces sit in one temporary beside it.
    void writerCommitsThePiecesWhole() {
        put(QStringLiteral("empdata.DAT"), "old");
        QString error;
        WholeFile::Writer writer(QStringLiteral("empdata.DAT"));
        QVERIFY2(writer.open(&error), qPrintable(error));
        QVERIFY(writer.write("first ", 6, &error));
        QVERIFY(writer.write(QByteArray(), &error));
        QVERIFY(writer.write(QByteArray("second"), &error));
        QCOMPARE(temporaries().size(), 1);
        QVERIFY(temporaries().first().startsWith(QStringLiteral("empdata.DAT.new-%1-").arg(::getpid())));
        QCOMPARE(directoryState(), (QStringList{"empdata.DAT=old", temporaries().first() + "=first second"}));

        QVERIFY2(writer.commit(&error), qPrintable(error));
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=first second"});
        // Committed once: the writer holds nothing more to commit, and its end removes nothing.
        QVERIFY(!writer.commit(&error));
        QVERIFY(!writer.write("more", 4, &error));
        writer.abandon();
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=first second"});
    }

    // The descriptor handed over reads the new file and writes into it, not the old one.
    void writerCommitKeepsTheFileOpen() {
        put(QStringLiteral("empdata.DAT"), "old");
        QString error;
        int fd = -1;
        {
            WholeFile::Writer writer(QStringLiteral("empdata.DAT"));
            QVERIFY(writer.open(&error));
            QVERIFY(writer.write(QByteArray("sorted"), &error));
            QVERIFY2(writer.commit(&error, &fd), qPrintable(error));
        }
        QVERIFY(fd >= 0);
        char bytes[16] = {};
        QCOMPARE(::pread(fd, bytes, sizeof bytes, 0), ssize_t(6));
        QCOMPARE(QByteArray(bytes), QByteArray("sorted"));
        QCOMPARE(::pwrite(fd, "S", 1, 0), ssize_t(1));
        QCOMPARE(::close(fd), 0);
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=Sorted"});
    }

    void writerAbandoned_data() {
        QTest::addColumn<bool>("destroyed"); // else abandon() is called
        QTest::newRow("abandoned") << false;
        QTest::newRow("destroyed without a commit") << true;
    }

    void writerAbandoned() {
        QFETCH(bool, destroyed);
        put(QStringLiteral("empdata.DAT"), "old");
        {
            WholeFile::Writer writer(QStringLiteral("empdata.DAT"));
            QVERIFY(writer.open());
            QVERIFY(writer.write(QByteArray("half")));
            QCOMPARE(temporaries().size(), 1);
            if (!destroyed) {
                writer.abandon();
                QCOMPARE(directoryState(), QStringList{"empdata.DAT=old"});
                QVERIFY(!writer.commit());
            }
        }
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=old"});
    }

    // The disk fills part-way: the temporary goes at once, and the writer stays failed
    // with that reason, so no later piece or commit can make a file with a hole in it.
    void writerFailedWriteEndsIt() {
        put(QStringLiteral("empdata.DAT"), "old");
        const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
        WholeFile::Writer writer(QStringLiteral("empdata.DAT"));
        QString error;
        QVERIFY(writer.open(&error));
        QVERIFY(writer.write(QByteArray(60, 'a'), &error));
        bool written = true;
        withFileSizeLimit(100, [&] { written = writer.write(QByteArray(60, 'b'), &error); });
        QVERIFY(!written);
        QCOMPARE(error, tooLarge);
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=old"});
        error.clear();
        QVERIFY(!writer.write("c", 1, &error));
        QCOMPARE(error, tooLarge);
        error.clear();
        QVERIFY(!writer.commit(&error));
        QCOMPARE(error, tooLarge);
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=old"});
    }

    // A rename that cannot be made (a directory in the target's place) removes the
    // temporary and leaves what is there.
    void writerFailedRename() {
        QVERIFY(QDir().mkdir(QStringLiteral("empdata.DAT")));
        WholeFile::Writer writer(QStringLiteral("empdata.DAT"));
        QString error;
        QVERIFY(writer.open(&error));
        QVERIFY(writer.write(QByteArray("records"), &error));
        QVERIFY(!writer.commit(&error));
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EISDIR)));
        QCOMPARE(directoryState(), QStringList{"empdata.DAT/"});
    }

    // A run killed while writing leaves its temporary; the next start's clean-up knows
    // the writer's names and takes it away.
    void writerLeftoverOfAKilledRunGoes() {
        put(QStringLiteral("empdata.DAT"), "old");
        const pid_t pid = ::fork();
        if (pid == 0) {
            WholeFile::Writer writer(QStringLiteral("empdata.DAT"));
            const bool ok = writer.open() && writer.write(QByteArray("half"));
            ::_exit(ok ? 0 : 1); // no destructor runs, as after a kill
        }
        int status = -1;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QCOMPARE(status, 0);
        QCOMPARE(temporaries().size(), 1);
        WholeFile::removeStaleTemporaries(QStringLiteral("."));
        QCOMPARE(directoryState(), QStringList{"empdata.DAT=old"});
    }

    // Outside the program's folders only the named file's own temporaries go.
    void staleTemporariesOfOneFile() {
        const QByteArray ended = QByteArray::number(qint64(endedProcess()));
        QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
        put(QStringLiteral("elsewhere/records.dat"), "records");
        put(QString::fromLatin1("elsewhere/records.dat.new-" + ended + "-0"), "half");
        put(QString::fromLatin1("elsewhere/old-records.dat.new-" + ended + "-1"), "another's");
        put(QString::fromLatin1("elsewhere/notes.new-" + ended + "-2"), "another's");

        WholeFile::removeStaleTemporariesOf(QStringLiteral("elsewhere/records.dat"));

        QCOMPARE(QDir(QStringLiteral("elsewhere")).entryList(QDir::Files, QDir::Name),
                 (QStringList{QString::fromLatin1("notes.new-" + ended + "-2"),
                              QString::fromLatin1("old-records.dat.new-" + ended + "-1"), "records.dat"}));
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
        const bool written =
            WholeFile::write(QStringLiteral("target.dat"), "new", nullptr,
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

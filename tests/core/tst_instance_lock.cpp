#include "core/InstanceLock.h"

#include <QFile>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int g_forward[2] = {-1, -1};

void cameForward(int) {
    const char byte = 'f';
    [[maybe_unused]] const ssize_t n = ::write(g_forward[1], &byte, 1);
}

// Waits for one byte on `fd`, at most `ms` milliseconds.
bool byteWithin(int fd, int ms) {
    QDeadlineTimer deadline(ms);
    char byte = 0;
    while (!deadline.hasExpired()) {
        if (::read(fd, &byte, 1) == 1)
            return true;
        QTest::qSleep(5);
    }
    return false;
}

int exitStatus(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QFile::remove(kInstanceLockName); }

    // The first clock holds the lock; a second start, another process, finds it taken
    // and reads who holds it.
    void aSecondProcessFindsTheLockTaken() {
        InstanceLock first;
        QCOMPARE(first.take(), InstanceLock::Result::Taken);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(kInstanceLockName).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);

        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            InstanceLock second;
            const bool refused = second.take() == InstanceLock::Result::HeldElsewhere;
            ::_exit(refused && second.holder() == parent ? 0 : 1);
        }
        QCOMPARE(exitStatus(child), 0);
    }

    // A killed clock frees the lock at once; while it lived, it was asked forward.
    void aKilledHolderFreesTheLock() {
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        QCOMPARE(::pipe2(g_forward, O_NONBLOCK), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGUSR1, cameForward);
            InstanceLock holder;
            const char byte = holder.take() == InstanceLock::Result::Taken ? 'y' : 'n';
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
            for (;;)
                ::pause();
        }
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'y');

        InstanceLock second;
        QCOMPARE(second.take(), InstanceLock::Result::HeldElsewhere);
        QCOMPARE(second.holder(), child);
        QVERIFY(askToComeForward(second.holder()));
        QVERIFY(byteWithin(g_forward[0], 5000));

        QCOMPARE(::kill(child, SIGKILL), 0);
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        QCOMPARE(second.take(), InstanceLock::Result::Taken);
        for (int fd : {ready[0], ready[1], g_forward[0], g_forward[1]})
            ::close(fd);
    }

    // A stale id may name any program by now: only this one, in this folder, is asked.
    void anotherProgramIsNeverSignalled() {
        const pid_t other = ::fork();
        QVERIFY(other >= 0);
        if (other == 0) {
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until the exec is done the child is still this program.
        QDeadlineTimer deadline(5000);
        QByteArray exe;
        while (!deadline.hasExpired() && !exe.endsWith("sleep")) {
            exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(other)).toLocal8Bit();
            QTest::qSleep(5);
        }
        QVERIFY(exe.endsWith("sleep"));
        QVERIFY(!askToComeForward(other));
        QVERIFY(!askToComeForward(0));
        QCOMPARE(::kill(other, 0), 0); // still running: it got no SIGUSR1
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
    }

    // A FIFO in the lock file's place makes no lock and never blocks.
    void aFifoIsNoLock() {
        QCOMPARE(::mkfifo(QFile::encodeName(kInstanceLockName).constData(), 0600), 0);
        InstanceLock lock;
        QCOMPARE(lock.take(), InstanceLock::Result::Unavailable);
        QCOMPARE(lock.error(), QStringLiteral("not a regular file"));
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"

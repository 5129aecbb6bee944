#pragma once

#include <QString>

#include <sys/types.h>

// One clock per working directory: two copies on the same files would punch twice.
inline const QString kInstanceLockName = QStringLiteral("quorvel.lock");

// An exclusive flock on the lock file, holding the holder's process id. The system
// drops the lock when the process ends in any way, so a killed clock never blocks the
// next start. Released when the object goes.
class InstanceLock {
public:
    enum class Result {
        Taken,         // this process is the one clock
        HeldElsewhere, // another process holds it: holder() says which, when it can
        Unavailable,   // the lock file cannot be opened or locked (error() says why)
    };

    explicit InstanceLock(const QString& path = kInstanceLockName);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result take();
    // The process id the holder wrote into the file; 0 when it cannot be read.
    pid_t holder() const;
    QString error() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    QString m_error;
};

// Asks the running clock `pid` to bring its window forward (SIGUSR1), only when it is
// this same program working in this same directory: a stale id in the lock file may
// by now belong to anything else. False when it could not be asked.
bool askToComeForward(pid_t pid);

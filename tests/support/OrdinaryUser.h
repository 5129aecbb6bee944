#pragma once

#include <QByteArray>
#include <QScopeGuard>
#include <QString>

#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// What a step run as an ordinary user did: whether it worked, and the reason it gave.
struct StepAsUser {
    bool done = false;
    QString reason;
};

// The superuser may write any file, so a file without write permission only means
// something to an ordinary user. Runs `step` (bool(QString* reason)) as one: here when we
// are not root, else in a child that gives up its rights to "nobody" (65534), with the
// working directory opened up to it for the call. Nothing when the child could not run.
template <class Step> std::optional<StepAsUser> asOrdinaryUser(Step step) {
    if (::geteuid() != 0) {
        StepAsUser result;
        result.done = step(&result.reason);
        return result;
    }
    struct stat here {};
    if (::stat(".", &here) != 0 || ::chmod(".", 0777) != 0)
        return std::nullopt;
    const auto restore = qScopeGuard([&here] { ::chmod(".", here.st_mode & 07777); });
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        QString reason;
        const bool done = step(&reason);
        const QByteArray text = reason.toUtf8();
        if (::write(pipe[1], text.constData(), size_t(text.size())) != text.size())
            ::_exit(2);
        ::_exit(done ? 0 : 1);
    }
    ::close(pipe[1]);
    QByteArray text;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(pipe[0]);
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return std::nullopt;
    return StepAsUser{WEXITSTATUS(status) == 0, QString::fromUtf8(text)};
}

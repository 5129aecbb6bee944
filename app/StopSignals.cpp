/*
 * Turns process signals into Qt signals. The handler writes the signal number as one byte into a
 * socket pair; a notifier at the other end wakes the event loop, where readSignal emits. The
 * object that made the pair holds it and the handlers until destroyed.
 */
#include "app/StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1};

// Only async-signal-safe calls such as write may run here, so nothing is emitted; errno is
// restored for the code that was interrupted.
void onSignal(int signalNumber) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    if (g_pipe[0] != -1)
        return; // one catcher per process
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

StopSignals::~StopSignals() {
    // Without a notifier this object installed nothing, and the pair may belong to another.
    if (!m_notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Handlers go before the descriptors close, so none writes to a closed one.
    for (int signalNumber : kSignals) {
        // Left ignored, not at its default: a late second start must not end the program.
        action.sa_handler = signalNumber == SIGUSR1 ? SIG_IGN : SIG_DFL;
        ::sigaction(signalNumber, &action, nullptr);
    }
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void StopSignals::readSignal() {
    unsigned char byte = 0;
    // One wake may cover several bytes; the non-blocking read ends the loop once empty.
    while (::read(g_pipe[0], &byte, 1) == 1) {
        if (byte == SIGUSR1)
            Q_EMIT comeForwardRequested();
        else
            Q_EMIT stopRequested(byte);
    }
}

#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the window thread, so the
// program can keep its on-clock flags before it ends, and SIGUSR1 (a second start of
// the clock) into a request to come forward. A signal handler may do almost nothing;
// it writes one byte into a socket pair that the event loop watches.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // False when the handlers could not be set up; the program then runs without them.
    bool isInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void stopRequested(int signalNumber);
    void comeForwardRequested();

private:
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};

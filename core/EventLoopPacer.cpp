#include "core/EventLoopPacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

void EventLoopPacer::pause(double seconds) {
    if (!(seconds > 0)) // also catches NaN
        return;
    QElapsedTimer clock; // monotonic: a change of the wall clock does not shorten or stretch a pause
    clock.start();
    constexpr double kMaxNs = 9.0e18; // keeps absurd durations inside qint64
    const qint64 totalNs = qint64(std::min(std::ceil(seconds * 1e9), kMaxNs));

    while (true) {
        const qint64 leftNs = totalNs - clock.nsecsElapsed();
        if (leftNs <= 0)
            return;
        const qint64 leftMs = (leftNs + 999'999) / 1'000'000;
        if (!QCoreApplication::instance()) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(leftNs));
            continue;
        }
        // A nested loop ended by a precise single shot. An outer pause whose timer fires while
        // an inner one runs has its loop told to quit; it returns once the inner loop unwinds.
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(int(std::min<qint64>(leftMs, INT_MAX)));
        if (loop.exec() == -1) {
            // The loop refused to run (the application is quitting): wait out the rest
            // without spinning, since events can no longer be handled here anyway.
            const qint64 restNs = totalNs - clock.nsecsElapsed();
            if (restNs > 0)
                std::this_thread::sleep_for(std::chrono::nanoseconds(restNs));
        }
        // Woken early (the application asked every loop to exit): loop for the remainder.
    }
}

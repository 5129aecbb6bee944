/*
 * Counts each read, so a test can tell how often the time was asked for.
 */
#include "tests/support/FixedClock.h"

#include <cmath>

QDate FixedClock::currentDate() {
    ++dateReads;
    return date;
}

QTime FixedClock::currentTime() {
    ++timeReads;
    return time;
}

void FixedClock::advance(double seconds) {
    // 23:59:59 plus 1.5 seconds gives 00:00:00.500 on the next date.
    const QDateTime later = now().addMSecs(std::llround(seconds * 1000));
    date = later.date();
    time = later.time();
}

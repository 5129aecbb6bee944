#include "tests/support/FixedClock.h"

QDate FixedClock::currentDate() {
    ++dateReads;
    return date;
}

QTime FixedClock::currentTime() {
    ++timeReads;
    return time;
}

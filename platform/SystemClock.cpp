/*
 * Asks Qt for the date or time afresh on each call, caching nothing.
 */
#include "platform/SystemClock.h"

QDate SystemClock::currentDate() {
    return QDate::currentDate();
}

QTime SystemClock::currentTime() {
    return QTime::currentTime();
}

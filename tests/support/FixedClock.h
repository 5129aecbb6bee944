#pragma once

#include "core/Clock.h"

#include <QDateTime>

// A clock that says what the test tells it, moved on only by the test and its pauses.
class FixedClock : public Clock {
public:
    QDate date{1998, 3, 14};
    QTime time{9, 5, 7};
    int dateReads = 0;
    int timeReads = 0;

    QDate currentDate() override;
    QTime currentTime() override;

    // Moves date and time on together, past midnight too, to the millisecond.
    void advance(double seconds);
    QDateTime now() const { return QDateTime(date, time); }
};

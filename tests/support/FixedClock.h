#pragma once

#include "core/Clock.h"

// A clock that says what the test tells it.
class FixedClock : public Clock {
public:
    QDate date{1998, 3, 14};
    QTime time{9, 5, 7};
    int dateReads = 0;
    int timeReads = 0;

    QDate currentDate() override;
    QTime currentTime() override;
};

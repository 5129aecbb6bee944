#pragma once

#include <QDate>
#include <QTime>

// The wall clock. Date and time are read separately because callers fix the order.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDate currentDate() = 0;
    virtual QTime currentTime() = 0;
};

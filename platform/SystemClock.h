#pragma once

#include "core/Clock.h"

// The computer's own clock in local time.
class SystemClock : public Clock {
public:
    QDate currentDate() override;
    QTime currentTime() override;
};

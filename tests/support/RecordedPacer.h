#pragma once

#include "core/Pacer.h"
#include "tests/support/FixedClock.h"

#include <QList>
#include <functional>

// The tests' pacer: a pause sleeps not at all. It is recorded, moves the test clock on by
// its length and handles the events pending at that moment, so what a test queued before
// or during an action still runs inside the action's pause, as it would in the program.
class RecordedPacer : public Pacer {
public:
    explicit RecordedPacer(FixedClock& clock) : m_clock(&clock) {}

    // Every pause, in seconds, in the order they began (an inner one after its outer one).
    QList<double> pauses;
    // Runs as a pause begins, once it is recorded and the clock moved, before the pending
    // events: a test looks at the screen there, or queues what must happen in this pause.
    std::function<void(double seconds)> onPause;

    void pause(double seconds) override;

private:
    FixedClock* m_clock;
};

#pragma once

#include "core/Pacer.h"

// The program's pacer: a nested event loop ended by a precise single shot and checked
// against a monotonic clock. Waits at least the time asked for; nested pauses unwind in
// order. Returns at once for 0 or less.
class EventLoopPacer : public Pacer {
public:
    void pause(double seconds) override;
};

#pragma once

// How the program waits between the steps of an action. The program's own lets the event
// loop run for the time; a test's can step a test clock instead of sleeping.
class Pacer {
public:
    virtual ~Pacer() = default;

    // Waits `seconds` (more than 0) while events go on being handled; pauses may nest.
    virtual void pause(double seconds) = 0;
};

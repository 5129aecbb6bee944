/*
 * Sends pauses to one replaceable, process-wide pacer and cues straight to the given Sound.
 */
#include "core/Module1.h"

#include "core/EventLoopPacer.h"
#include "core/Sound.h"

namespace {

EventLoopPacer& builtInPacer() {
    static EventLoopPacer pacer;
    return pacer;
}

Pacer* g_pacer = nullptr;

} // namespace

void Pause(double seconds) {
    if (!(seconds > 0)) // also catches NaN
        return;
    installedPacer().pause(seconds);
}

// The pointer is kept without ownership, so the pacer must outlive its installation; null restores
// the built-in one.
void installPacer(Pacer* pacer) {
    g_pacer = pacer;
}

Pacer& installedPacer() {
    return g_pacer ? *g_pacer : builtInPacer();
}

void playCue(Sound& sound, const QString& fileName) {
    sound.play(fileName);
}

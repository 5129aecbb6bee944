#pragma once

#include <QString>

class Sound;

// Waits at least `seconds` on a monotonic clock while the event loop goes on
// delivering events; nested pauses unwind in order. Returns at once for 0 or less.
void Pause(double seconds);

// Plays a cue to its end; nothing else is handled meanwhile.
void playCue(Sound& sound, const QString& fileName);

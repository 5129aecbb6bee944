#pragma once

#include <QString>

class Pacer;
class Sound;

// Waits `seconds` through the installed pacer while the event loop goes on delivering
// events; nested pauses unwind in order. Returns at once for 0 or less (or NaN) without
// asking the pacer.
void Pause(double seconds);

// The pacer every Pause asks from now on: the program installs the one in its Services at
// start, a test its recording one. A free function rather than a parameter, because the
// shared pieces that pause (the pressed look, the flash) hold no Services. Until one is
// installed, and after nullptr, pauses run on a built-in EventLoopPacer.
void installPacer(Pacer* pacer);
Pacer& installedPacer();

// Plays a cue to its end; nothing else is handled meanwhile.
void playCue(Sound& sound, const QString& fileName);

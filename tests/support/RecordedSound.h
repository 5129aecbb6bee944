#pragma once

#include "core/Sound.h"

#include <QStringList>
#include <functional>

// Records every cue instead of playing it. `onPlay` runs inside play(), where the
// real player would block, so a test can look at the screen at that moment.
class RecordedSound : public Sound {
public:
    QStringList played;
    int beeps = 0;
    std::function<void(const QString&)> onPlay;

    void play(const QString& fileName) override;
    void beep() override;
};

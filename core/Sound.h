#pragma once

#include <QString>

class Sound {
public:
    virtual ~Sound() = default;

    // Plays a wave file from the working directory and returns only when it has
    // ended. A missing or unreadable file plays the system's default sound instead.
    virtual void play(const QString& fileName) = 0;
    virtual void beep() = 0;
};

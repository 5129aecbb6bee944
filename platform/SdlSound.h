#pragma once

#include "core/Sound.h"

#include <QString>

// Plays cues with libsndfile (decoding) and SDL2 audio (output). play() blocks the
// calling thread until the sound has ended and never returns earlier than the
// sound's length, device or not.
class SdlSound : public Sound {
public:
    static constexpr const char* freedesktopBell = "/usr/share/sounds/freedesktop/stereo/bell.oga";

    // The default sound is injectable so tests can tell it apart from the built-in tone.
    explicit SdlSound(QString defaultSoundPath = QString::fromLatin1(freedesktopBell));
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(const QString& fileName) override;
    void beep() override;

private:
    bool audioReady();

    enum class Audio { Untried, Ready, Failed };
    QString m_defaultSoundPath;
    Audio m_audio = Audio::Untried;
};

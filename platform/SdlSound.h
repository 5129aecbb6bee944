#pragma once

#include "core/Sound.h"
#include "platform/SoundModule.h"

#include <QString>

#include <memory>

// Plays cues with libsndfile (decoding) and SDL2 audio (output), both in the sound
// module loaded at the first cue. play() blocks the calling thread until the sound has
// ended and never returns earlier than the sound's length, device or not. Without the
// module every cue is the built-in tone's length of silence.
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
    SoundModule::Output* output();

    enum class Module { Untried, Loaded, Missing };
    QString m_defaultSoundPath;
    Module m_module = Module::Untried;
    std::unique_ptr<SoundModule::Output> m_output;
};

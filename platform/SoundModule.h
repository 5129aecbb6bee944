#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// What the sound module (libquorvel-sound.so: libsndfile and SDL2 audio) exports.
namespace SoundModule {

inline constexpr const char* fileName = "quorvel-sound"; // libquorvel-sound.so
inline constexpr const char* entry = "quorvelSoundOutput";

using Clock = std::chrono::steady_clock;

// Interleaved float samples; F32 keeps Vorbis and float files intact and holds 16-bit PCM exactly.
struct Clip {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    Clock::duration length() const {
        const double frames = double(samples.size()) / channels;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frames / rate));
    }
};

class Output {
public:
    virtual ~Output() = default;
    // The sound in the open file `fd` (not closed here); `path` only names it in the log.
    virtual std::optional<Clip> decode(int fd, const QString& path) = 0;
    // Plays on the audio device, if there is one, giving up at `giveUp`; the caller waits
    // out whatever is left of the clip's length.
    virtual void play(const Clip& clip, Clock::time_point giveUp) = 0;
};

// A new output, owned by the caller.
using MakeOutput = Output* (*)();

} // namespace SoundModule

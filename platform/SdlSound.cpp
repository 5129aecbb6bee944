#include "platform/SdlSound.h"

#include "core/RegularFile.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>

#include <SDL.h>
#include <sndfile.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSound, "quorvel.sound", QtInfoMsg)

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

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

std::optional<Clip> decode(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    // Only a regular file: a FIFO in its place would block the open, a device never end.
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0) {
        qCDebug(lcSound) << "cannot open" << path << RegularFile::reason(errno);
        return std::nullopt;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (!file) {
        qCDebug(lcSound) << "cannot decode" << path << sf_strerror(nullptr);
        ::close(fd);
        return std::nullopt;
    }
    Clip clip{info.samplerate, info.channels, {}};
    // Read until the end rather than trusting info.frames, which some containers only estimate.
    std::vector<float> chunk(size_t(4096) * info.channels);
    sf_count_t got;
    while ((got = sf_readf_float(file, chunk.data(), 4096)) > 0)
        clip.samples.insert(clip.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    sf_close(file);
    ::close(fd);
    if (clip.samples.empty() || clip.rate <= 0 || clip.channels <= 0) {
        qCDebug(lcSound) << "no samples in" << path;
        return std::nullopt;
    }
    return clip;
}

// The last resort when even the system sound is missing: a quarter-second chime of two
// partials, faded in and out so it doesn't click.
Clip builtInTone() {
    constexpr int rate = 22050;
    constexpr int frames = rate / 4;
    constexpr int fadeIn = rate / 200;
    constexpr int fadeOut = rate / 50;
    Clip clip{rate, 1, std::vector<float>(frames)};
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double w = 2 * std::numbers::pi * t;
        double v = 0.35 * std::sin(w * 1046.5) * std::exp(-t * 9) + 0.15 * std::sin(w * 2637.0) * std::exp(-t * 18);
        if (i < fadeIn)
            v *= double(i) / fadeIn;
        if (i >= frames - fadeOut)
            v *= double(frames - 1 - i) / fadeOut;
        clip.samples[i] = float(v);
    }
    return clip;
}

void sleepUntil(Clock::time_point when) {
    if (Clock::now() < when)
        std::this_thread::sleep_until(when);
}

// Plays on a device opened in the clip's own format; the caller waits out whatever is left.
void playOnDevice(const Clip& clip, Clock::time_point giveUp) {
    SDL_AudioSpec want{};
    want.freq = clip.rate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(clip.channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts for the hardware, so the device sees exactly our samples.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        qCDebug(lcSound) << "no audio device:" << SDL_GetError();
        return;
    }
    if (SDL_QueueAudio(device, clip.samples.data(), Uint32(clip.samples.size() * sizeof(float))) == 0) {
        SDL_PauseAudioDevice(device, 0);
        while (SDL_GetQueuedAudioSize(device) > 0 && Clock::now() < giveUp)
            std::this_thread::sleep_for(5ms);
        // An empty queue only means the last samples reached the device's buffers; let them drain.
        const auto buffer = std::chrono::duration<double>(double(have.samples) / have.freq);
        sleepUntil(std::min(Clock::now() + std::chrono::duration_cast<Clock::duration>(2 * buffer), giveUp));
    } else {
        qCDebug(lcSound) << "cannot queue audio:" << SDL_GetError();
    }
    SDL_CloseAudioDevice(device);
}

} // namespace

SdlSound::SdlSound(QString defaultSoundPath) : m_defaultSoundPath(std::move(defaultSoundPath)) {}

SdlSound::~SdlSound() {
    if (m_audio == Audio::Ready)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::audioReady() {
    if (m_audio == Audio::Untried) {
        // SDL must not take over SIGINT/SIGTERM from the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Tried once: a machine without sound shouldn't pay for a failing init on every cue.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            m_audio = Audio::Ready;
        } else {
            qCDebug(lcSound) << "no audio:" << SDL_GetError();
            m_audio = Audio::Failed;
        }
    }
    return m_audio == Audio::Ready;
}

void SdlSound::play(const QString& fileName) {
    std::optional<Clip> clip = decode(fileName);
    if (!clip)
        clip = decode(m_defaultSoundPath);
    if (!clip)
        clip = builtInTone();

    const auto start = Clock::now();
    const auto length = clip->length();
    if (audioReady())
        playOnDevice(*clip, start + length + 2s);
    // Same behaviour with or without a device: the cue always takes the sound's length.
    sleepUntil(start + length);
}

void SdlSound::beep() {
    QApplication::beep();
}

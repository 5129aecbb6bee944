// The sound module: decoding with libsndfile and output through SDL2 audio, loaded at the
// first cue so a run that never plays maps neither.
#include "platform/SoundModule.h"

#include <QLoggingCategory>

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <thread>
#include <type_traits>

namespace {

Q_LOGGING_CATEGORY(lcSound, "quorvel.sound", QtInfoMsg)

using SoundModule::Clip;
using Clock = SoundModule::Clock;
using namespace std::chrono_literals;

void sleepUntil(Clock::time_point when) {
    if (Clock::now() < when)
        std::this_thread::sleep_until(when);
}

class SdlOutput : public SoundModule::Output {
public:
    ~SdlOutput() override {
        if (m_audio == Audio::Ready)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::optional<Clip> decode(int fd, const QString& path) override {
        SF_INFO info{};
        SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
        if (!file) {
            qCDebug(lcSound) << "cannot decode" << path << sf_strerror(nullptr);
            return std::nullopt;
        }
        Clip clip{info.samplerate, info.channels, {}};
        // Read until the end rather than trusting info.frames, which some containers only estimate.
        std::vector<float> chunk(size_t(4096) * info.channels);
        sf_count_t got;
        while ((got = sf_readf_float(file, chunk.data(), 4096)) > 0)
            clip.samples.insert(clip.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        sf_close(file);
        if (clip.samples.empty() || clip.rate <= 0 || clip.channels <= 0) {
            qCDebug(lcSound) << "no samples in" << path;
            return std::nullopt;
        }
        return clip;
    }

    void play(const Clip& clip, Clock::time_point giveUp) override {
        if (audioReady())
            playOnDevice(clip, giveUp);
    }

private:
    bool audioReady() {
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

    // Plays on a device opened in the clip's own format; the caller waits out whatever is left.
    static void playOnDevice(const Clip& clip, Clock::time_point giveUp) {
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

    enum class Audio { Untried, Ready, Failed };
    Audio m_audio = Audio::Untried;
};

} // namespace

// The one symbol the module exports; the program finds it by name at its first cue.
extern "C" Q_DECL_EXPORT SoundModule::Output* quorvelSoundOutput() {
    static_assert(std::is_same_v<decltype(&quorvelSoundOutput), SoundModule::MakeOutput>);
    return new SdlOutput;
}

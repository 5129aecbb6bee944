#include "platform/SdlSound.h"

#include "core/RegularFile.h"
#include "platform/LoadedModule.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <cmath>
#include <numbers>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSound, "quorvel.sound", QtInfoMsg)

namespace {

using SoundModule::Clip;
using Clock = SoundModule::Clock;
using namespace std::chrono_literals;

std::optional<Clip> decode(SoundModule::Output& output, const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    // Only a regular file: a FIFO in its place would block the open, a device never end.
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0) {
        qCDebug(lcSound) << "cannot open" << path << RegularFile::reason(errno);
        return std::nullopt;
    }
    std::optional<Clip> clip = output.decode(fd, path);
    ::close(fd);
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

} // namespace

SdlSound::SdlSound(QString defaultSoundPath) : m_defaultSoundPath(std::move(defaultSoundPath)) {}

SdlSound::~SdlSound() = default;

SoundModule::Output* SdlSound::output() {
    if (m_module == Module::Untried) {
        // Tried once, at the first cue: a run that never plays maps neither SDL nor libsndfile.
        QString why;
        const auto make = reinterpret_cast<SoundModule::MakeOutput>(
            LoadedModule::resolve(SoundModule::fileName, SoundModule::entry, &why));
        if (make)
            m_output.reset(make());
        m_module = m_output ? Module::Loaded : Module::Missing;
        if (!m_output)
            qCWarning(lcSound).noquote()
                << "The sound module could not be loaded, so cues are silent; reinstall Quorvel to get them back:"
                << why;
    }
    return m_output.get();
}

void SdlSound::play(const QString& fileName) {
    SoundModule::Output* out = output();
    std::optional<Clip> clip;
    if (out)
        clip = decode(*out, fileName);
    if (out && !clip)
        clip = decode(*out, m_defaultSoundPath);
    // Without the module nothing can be decoded: the tone's length keeps the cue's pause.
    if (!clip)
        clip = builtInTone();

    const auto start = Clock::now();
    const auto length = clip->length();
    if (out)
        out->play(*clip, start + length + 2s);
    // Same behaviour with or without a device: the cue always takes the sound's length.
    sleepUntil(start + length);
}

void SdlSound::beep() {
    QApplication::beep();
}

#include "platform/SdlSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

// The real player against SDL's disk driver: what SDL writes to SDL_DISKAUDIOFILE is
// exactly what the device was given (float samples, the file's rate and channels).

namespace {

struct Fixture {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved, as the player must hand them to the device

    double lengthMs() const { return 1000.0 * double(samples.size()) / channels / rate; }
};

// A signal with no zero sample anywhere, so stripping the device's silence can't eat into it;
// full-scale extremes catch any rescaling on the way.
Fixture writeWav(const QString& path, int rate, int channels, int subtype, double seconds, double pitch) {
    const int frames = int(std::lround(rate * seconds));
    Fixture f{rate, channels, {}};
    std::vector<short> pcm;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double t = double(i) / rate;
            double v = 0.6 * std::sin(2 * std::numbers::pi * pitch * t + c) +
                       0.3 * std::sin(2 * std::numbers::pi * pitch * 3.7 * t);
            if (c == 0 && i == frames / 3)
                v = -1.0;
            if (c == 0 && i == 2 * frames / 3)
                v = 32767.0 / 32768.0;
            if (subtype == SF_FORMAT_PCM_16) {
                short s = short(std::lround(v * 32768.0));
                if (s == 0)
                    s = 1;
                pcm.push_back(s);
                f.samples.push_back(float(s) / 32768.0f);
            } else {
                f.samples.push_back(v == 0.0 ? 1e-4f : float(v));
            }
        }
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | subtype;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        qFatal("cannot write fixture %s: %s", qPrintable(path), sf_strerror(nullptr));
    if (subtype == SF_FORMAT_PCM_16)
        sf_writef_short(file, pcm.data(), frames);
    else
        sf_writef_float(file, f.samples.data(), frames);
    sf_close(file);
    return f;
}

std::vector<float> withoutEdgeSilence(std::vector<float> v) {
    auto first = v.begin();
    while (first != v.end() && *first == 0.0f)
        ++first;
    auto last = v.end();
    while (last != first && *(last - 1) == 0.0f)
        --last;
    return {first, last};
}

QString capturePath() {
    return QDir::current().absoluteFilePath("capture.raw");
}

std::vector<float> captured() {
    QFile file(capturePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> v(size_t(bytes.size()) / sizeof(float));
    std::memcpy(v.data(), bytes.constData(), v.size() * sizeof(float));
    return withoutEdgeSilence(std::move(v));
}

// Plays and returns the milliseconds the call took; a stale capture can never pass for a new one.
double timedPlay(SdlSound& sound, const QString& fileName) {
    QFile::remove(capturePath());
    QElapsedTimer timer;
    timer.start();
    sound.play(fileName);
    return timer.nsecsElapsed() / 1e6;
}

// play() returns no earlier than the sound's length (1 ms for rounding) and well within the bound.
void checkDuration(double elapsedMs, double lengthMs) {
    QVERIFY2(elapsedMs >= lengthMs - 1, qPrintable(QString("took %1 ms of %2").arg(elapsedMs).arg(lengthMs)));
    QVERIFY2(elapsedMs < lengthMs + 2500, qPrintable(QString("took %1 ms of %2").arg(elapsedMs).arg(lengthMs)));
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void playsTheFileExactly_data();
    void playsTheFileExactly();
    void unplayableFilePlaysTheDefaultSound_data();
    void unplayableFilePlaysTheDefaultSound();
    void noDefaultSoundPlaysTheBuiltInTone();
    void systemBellIsTheDefaultSound();
    void noDeviceWaitsTheSoundsLength_data();
    void noDeviceWaitsTheSoundsLength();
    void noModuleWaitsTheTonesLength();
};

void TestSound::initTestCase() {
    QLocale::setDefault(QLocale("en_US"));
    // Read by SDL at init and at each device open; set before the first play.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(capturePath()));
}

void TestSound::playsTheFileExactly_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("subtype");
    QTest::newRow("22050 Hz mono 16-bit") << 22050 << 1 << int(SF_FORMAT_PCM_16);
    QTest::newRow("44100 Hz stereo 16-bit") << 44100 << 2 << int(SF_FORMAT_PCM_16);
    QTest::newRow("16000 Hz mono float") << 16000 << 1 << int(SF_FORMAT_FLOAT);
}

void TestSound::playsTheFileExactly() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, subtype);
    const Fixture cue = writeWav("cue.wav", rate, channels, subtype, 0.3, 440);
    SdlSound sound(QDir::current().absoluteFilePath("no-default.wav"));

    const double ms = timedPlay(sound, "cue.wav");

    const std::vector<float> got = captured();
    QCOMPARE(got.size(), cue.samples.size());
    QVERIFY(got == cue.samples);
    checkDuration(ms, cue.lengthMs());
}

void TestSound::unplayableFilePlaysTheDefaultSound_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("missing file") << "cuckoo.wav";
    QTest::newRow("not a sound file") << "garbage.wav";
    QTest::newRow("empty name") << "";
    // Neither may block the window thread: a FIFO waits for a writer, /dev/zero never ends.
    QTest::newRow("a FIFO") << "fifo.wav";
    QTest::newRow("a link to /dev/zero") << "zero.wav";
}

void TestSound::unplayableFilePlaysTheDefaultSound() {
    QFETCH(QString, fileName);
    QFile garbage("garbage.wav");
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("RIFF, but not really a wave file\n");
    garbage.close();
    QFile::remove("fifo.wav");
    QFile::remove("zero.wav");
    QCOMPARE(::mkfifo("fifo.wav", 0644), 0);
    QVERIFY(QFile::link("/dev/zero", "zero.wav"));
    const Fixture bell = writeWav("my-default.wav", 11025, 1, SF_FORMAT_PCM_16, 0.4, 1234);
    SdlSound sound(QDir::current().absoluteFilePath("my-default.wav"));

    const double ms = timedPlay(sound, fileName);

    QVERIFY(captured() == bell.samples);
    checkDuration(ms, bell.lengthMs());
}

void TestSound::noDefaultSoundPlaysTheBuiltInTone() {
    SdlSound sound(QDir::current().absoluteFilePath("no-default.wav"));

    const double ms = timedPlay(sound, "missing.wav");

    const std::vector<float> got = captured();
    float peak = 0;
    for (float s : got)
        peak = std::max(peak, std::abs(s));
    QVERIFY2(peak > 0.1f, qPrintable(QString("peak %1 over %2 samples").arg(peak).arg(got.size())));
    QVERIFY2(peak <= 1.0f, qPrintable(QString("peak %1").arg(peak)));
    QVERIFY2(ms < 2500, qPrintable(QString("took %1 ms").arg(ms)));
}

void TestSound::systemBellIsTheDefaultSound() {
    const QString bellPath = QString::fromLatin1(SdlSound::freedesktopBell);
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(bellPath).constData(), SFM_READ, &info);
    if (!file)
        QSKIP("sound-theme-freedesktop's bell is not installed");
    std::vector<float> expected(size_t(info.frames) * info.channels);
    expected.resize(size_t(sf_readf_float(file, expected.data(), info.frames)) * info.channels);
    sf_close(file);
    const double lengthMs = 1000.0 * double(expected.size()) / info.channels / info.samplerate;
    SdlSound sound;

    const double ms = timedPlay(sound, "missing.wav");

    QVERIFY(!expected.empty());
    QVERIFY(captured() == withoutEdgeSilence(expected));
    checkDuration(ms, lengthMs);
}

// SDL picks its driver once per process, so each case runs in a fresh copy of this binary.
void TestSound::noDeviceWaitsTheSoundsLength_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("unknown driver") << QStringList{"SDL_AUDIODRIVER=nosuchdriver"} << "cue.wav";
    QTest::newRow("unknown driver, missing file") << QStringList{"SDL_AUDIODRIVER=nosuchdriver"} << "missing.wav";
    QTest::newRow("device fails to open")
        << QStringList{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/nonexistent/dir/capture.raw"} << "cue.wav";
}

void TestSound::noDeviceWaitsTheSoundsLength() {
    QFETCH(QStringList, environment);
    QFETCH(QString, fileName);
    const Fixture cue = writeWav("cue.wav", 22050, 1, SF_FORMAT_PCM_16, 0.6, 440);
    const Fixture fallback = writeWav("my-default.wav", 22050, 1, SF_FORMAT_PCM_16, 0.8, 1234);
    const double lengthMs = fileName == "cue.wav" ? cue.lengthMs() : fallback.lengthMs();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--play", fileName, QDir::current().absoluteFilePath("my-default.wav")});
    if (!child.waitForFinished(int(lengthMs) + 10000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the player hung without a device");
    }

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardError(), QByteArray()); // an expected fallback is not an error
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    QVERIFY(ok);
    checkDuration(ms, lengthMs);
    QVERIFY2(ms < lengthMs + 2000, qPrintable(QString("took %1 ms of %2").arg(ms).arg(lengthMs)));
}

// The sound module is found beside the program; a copy of this binary alone in a folder
// has none. Nothing can be decoded then, so the cue lasts as long as the built-in tone,
// the quarter second a missing file and a missing default sound would play.
void TestSound::noModuleWaitsTheTonesLength() {
    writeWav("cue.wav", 22050, 1, SF_FORMAT_PCM_16, 0.6, 440);
    QTemporaryDir alone;
    QVERIFY(alone.isValid());
    const QString copy = alone.filePath("tst_sound");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcess child;
    child.start(copy, {"--play", "cue.wav", QDir::current().absoluteFilePath("no-default.wav")});
    QVERIFY(child.waitForFinished(10000));

    QCOMPARE(child.exitCode(), 0);
    const QByteArray warning = child.readAllStandardError();
    QVERIFY2(warning.contains("The sound module could not be loaded") && warning.contains("libquorvel-sound.so"),
             warning.constData());
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    QVERIFY(ok);
    checkDuration(ms, 250.0);
    QVERIFY2(ms < 250.0 + 500, qPrintable(QString("took %1 ms").arg(ms)));
}

// `--play <file> <default sound>`: plays once and prints how many milliseconds play() took.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--play") == 0) {
        QCoreApplication app(argc, argv);
        SdlSound sound(QString::fromLocal8Bit(argv[3]));
        QElapsedTimer timer;
        timer.start();
        sound.play(QString::fromLocal8Bit(argv[2]));
        std::printf("%.3f\n", timer.nsecsElapsed() / 1e6);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestSound test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound.moc"

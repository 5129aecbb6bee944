// One punch of the main window without its pauses and its cue: the card's moves with
// their repaints, the colour change and the time-log append with its fsync. Printed
// beside a floor, the bare open/write/fsync/close of the same bytes in the same
// directory, both as the median of kRuns, taken in turns so drift hits both alike.

#include "clock/Form1.h"
#include "core/AppName.h"
#include "core/DateTimeText.h"
#include "core/Module1.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"
#include "platform/IniSettingsStore.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

// The punch's pauses go to a pacer that does nothing, so the figure is the punch's own
// work and not the pauses'. The card's moves are painted in the event handling between
// two timed punches; only the repaint at the slot, which the cue would otherwise hold up,
// is done within the punch. The cue reaches the test's recorded sound, which returns at once.
namespace {
class NoPause : public Pacer {
public:
    int pauses = 0;
    void pause(double) override { ++pauses; }
};
} // namespace

namespace {

constexpr int kRuns = 50;
const QString kFloorFile = QStringLiteral("floor.dat");

struct Figures {
    double median, min, max;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {median, ms.front(), ms.back()};
}

// What a plain program does to keep one line: no Qt, no encoding, no size checks.
bool plainAppend(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int fail(const char* why) {
    std::fprintf(stderr, "punch bench: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path()))
        return fail("no temporary working directory");
    {
        QFile roster(rosterFileName(1));
        if (!roster.open(QIODevice::WriteOnly) || roster.write("Ann\r\n") != 5)
            return fail("cannot write the roster file");
    }

    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    ClassicFonts::install();
    TestServices t;
    // The real store: a punch now saves the flags with one synced rewrite of the file.
    IniSettingsStore store;
    NoPause pacer;
    Services services{store, t.sound, t.dialogs, t.printer, t.clock, pacer};
    installPacer(&pacer);
    RecordingNavigator navigator;
    CardRoster roster;
    Form1 form(services, roster, navigator);
    form.open();
    if (!QTest::qWaitForWindowExposed(&form))
        return fail("the window was never exposed");
    if (form.cardLabel(1)->text() != QStringLiteral("Ann"))
        return fail("card 1 does not show the roster name");

    const QByteArray floorPath = QFile::encodeName(kFloorFile);
    const auto entry = [&t](bool in) {
        return TextCodec::encode(
                   punchLineText(QStringLiteral("Ann"), in, longTimeText(t.clock.time), shortDateText(t.clock.date))) +
               QByteArrayLiteral("\r\n\r\n");
    };

    std::vector<double> punchMs, floorMs;
    QByteArray expected;
    bool in = form.cardLabel(1)->textColour() == Form1::kGreen;
    for (int i = 0; i < kRuns; ++i) {
        // Whatever the last punch left for the event loop (the colour change's update,
        // the clock's tick) is handled here, outside both timings.
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        form.punch(1);
        punchMs.push_back(timer.nsecsElapsed() / 1e6);

        const QByteArray bytes = entry(in);
        expected += bytes;
        in = !in;
        QCoreApplication::processEvents();
        timer.start();
        const bool ok = plainAppend(floorPath, bytes);
        floorMs.push_back(timer.nsecsElapsed() / 1e6);
        if (!ok)
            return fail("the plain append failed");
    }

    // Only a punch that did its whole work counts.
    if (pacer.pauses == 0)
        return fail("no pause reached the bench's pacer: the punches were paced for real");
    if (t.sound.played.size() != kRuns)
        return fail("a punch did not play its one cue");
    if (!t.dialogs.boxes.isEmpty())
        return fail("a punch showed a box (the log append failed)");
    if (fileBytes(kTimeLogName) != expected)
        return fail("the time log does not hold one entry per punch");
    if (fileBytes(kFloorFile) != expected)
        return fail("the floor file does not hold the same bytes");
    if (store.readSetting(kAppName, QStringLiteral("Employees"), clockFlagKey(1), QString()) != roster.card(1).onClock)
        return fail("the settings file does not hold the last punch's flag");

    const Figures punch = figures(punchMs);
    const Figures floor = figures(floorMs);
    std::printf("punch, no pauses, no cue (moves with repaints, colour, log append + fsync, flag save to the "
                "settings file), %d punches:\n",
                kRuns);
    std::printf("  punch  median %8.3f ms   min %8.3f ms   max %8.3f ms\n", punch.median, punch.min, punch.max);
    std::printf("  floor  median %8.3f ms   min %8.3f ms   max %8.3f ms   (open/write/fsync/close, %lld/%lld bytes "
                "in/out)\n",
                floor.median, floor.min, floor.max, static_cast<long long>(entry(true).size()),
                static_cast<long long>(entry(false).size()));
    std::printf("  ratio punch/floor (medians): %.2f   goal: under 3 (two synced writes against one)\n",
                punch.median / floor.median);
    return 0;
}

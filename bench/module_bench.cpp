// What loading the printing and sound modules at first use costs: in a fresh process,
// the time to load the module and find its entry point (the extra delay of the first
// cue or print), then the first and a second use through the real adapter.
//
//   quorvel_bench_modules sound CUE.wav    (SDL_AUDIODRIVER=dummy: no sound is made)
//   quorvel_bench_modules print OUT.pdf
// prints: load_ms first_ms second_ms

#include "platform/LoadedModule.h"
#include "platform/PrintModule.h"
#include "platform/QtPrinter.h"
#include "platform/SdlSound.h"
#include "platform/SoundModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

double timed(const std::function<bool()>& work, bool* ok) {
    QElapsedTimer timer;
    timer.start();
    *ok = work() && *ok;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return std::fprintf(stderr, "usage: quorvel_bench_modules sound|print FILE\n"), 2;
    QApplication app(argc, argv);
    const bool sound = std::strcmp(argv[1], "sound") == 0;
    const QString file = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    QString error;
    const double load = timed(
        [&] {
            return sound ? LoadedModule::resolve(SoundModule::fileName, SoundModule::entry, &error) != nullptr
                         : LoadedModule::resolve(PrintModule::fileName, PrintModule::entry, &error) != nullptr;
        },
        &ok);
    SdlSound player(QString{});
    QtPrinter printer(file);
    const auto use = [&] {
        if (sound) {
            player.play(file);
            return true;
        }
        return printer.printText(QStringLiteral("one line\r\nand another\r\n"), &error);
    };
    const double first = timed(use, &ok);
    const double second = timed(use, &ok);
    if (!ok)
        return std::fprintf(stderr, "module bench: %s\n", qPrintable(error)), 1;
    std::printf("%.3f %.3f %.3f\n", load, first, second);
    return 0;
}

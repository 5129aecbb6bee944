#include "app/StopSignals.h"
#include "app/WindowSet.h"
#include "core/AppName.h"
#include "core/CardRoster.h"
#include "core/DateTimeText.h"
#include "core/InstanceLock.h"
#include "core/Module1.h"
#include "core/WholeFile.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtDialogs.h"
#include "platform/RealServices.h"
#include "records/RecordFile.h"
#include "ui/ClassicFonts.h"
#include "ui/WindowIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // Answered before anything else: telling the version needs no display, lock or file.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorvel %s\n", QUORVEL_VERSION);
        return 0;
    }
    // A file-size limit (ulimit -f, a quota) must make a write fail, where the log is cut
    // back and the user told, not end the program in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    // A second start asks this one to come forward with SIGUSR1 as soon as the lock
    // below is held: until the handler is in place, the request must not end the clock.
    std::signal(SIGUSR1, SIG_IGN);
    // The File menu belongs inside the clock face, whose layout is drawn around it; a
    // desktop's global menu bar would take it away (and asking the desktop for one
    // costs start-up time).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(WindowIcon::fromSvg(QStringLiteral(":/pictures/quorvel.svg")));
    // The raster engine fills large SVG paths on the global thread pool, whose idle threads
    // would stay for half a minute: each must be woken and ended before a stop's exit is
    // done. They go after a tenth of a second idle instead.
    QThreadPool::globalInstance()->setExpiryTimeout(100);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ClassicFonts::install();
    useUserLocale();

    // One clock per working directory, taken before any file is touched: a second copy
    // would punch every card twice. It brings the running one forward and ends.
    InstanceLock instanceLock;
    switch (instanceLock.take()) {
    case InstanceLock::Result::Taken:
        break;
    case InstanceLock::Result::HeldElsewhere: {
        // The holder writes its id right after taking the lock: a start in between
        // finds none yet, or a stale one.
        for (int tries = 0; tries < 20; ++tries) {
            if (askToComeForward(instanceLock.holder()))
                return 1;
            ::usleep(50 * 1000);
        }
        QtDialogs().message(QStringLiteral("The time clock is already running in this folder. Use the clock that is "
                                           "open, or close it before starting the clock again."),
                            Buttons::Ok, BoxIcon::Stop, Answer::Ok, kAppName);
        return 1;
    }
    case InstanceLock::Result::Unavailable:
        // A folder where the lock file cannot be made is no reason to keep the clock shut.
        std::fprintf(stderr,
                     "quorvel: %s could not be locked (%s); a second clock started here would not be "
                     "stopped.\n",
                     qPrintable(kInstanceLockName), qPrintable(instanceLock.error()));
        break;
    }

    RealServices real;
    Services& services = real.services;

    // A kill in the middle of replacing a file leaves its temporary copy, which can be as
    // large as the log; the files themselves are whole either way.
    WholeFile::removeStaleTemporaries(QStringLiteral("."));
    WholeFile::removeStaleTemporaries(QFileInfo(IniSettingsStore::fileName(kAppName)).absolutePath());
    RecordFile::removeStaleTemporaries();

    CardRoster roster;
    WindowSet windows(services, roster);

    // Log-off, shut-down and a plain kill must not lose who is on the clock.
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, [&windows](int) {
        windows.saveForStopSignal();
        // The flags are on the disk and every data file is closed after its action, so
        // nothing is left that a tidy teardown of Qt, SDL and the display would keep;
        // a stop from the session should end the program at once.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    });
    QObject::connect(&stopSignals, &StopSignals::comeForwardRequested, [&windows] { windows.comeForward(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [&windows](QSessionManager&) { windows.saveForSessionEnd(); });

    // Moving between windows closes one before the next is shown (the console closes
    // before the records window opens): that must not end the program. It ends when,
    // back in the event loop, no window is left.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] {
        QTimer::singleShot(0, [] {
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    return;
            QCoreApplication::quit();
        });
    });

    windows.showMainWindow();
    return app.exec();
}

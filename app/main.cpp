#include "CardRoster.h"
#include "ClassicFonts.h"
#include "DateTimeText.h"
#include "QtDialogs.h"
#include "QtPrinter.h"
#include "QtSettingsStore.h"
#include "SdlSound.h"
#include "Services.h"
#include "StopSignals.h"
#include "SystemClock.h"
#include "WindowSet.h"

#include <QApplication>
#include <QSessionManager>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    // The File menu belongs inside the clock face, whose layout is drawn around it; a
    // desktop's global menu bar would take it away (and asking the desktop for one
    // costs start-up time).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ClassicFonts::install();
    useUserLocale();

    QtSettingsStore settings;
    SdlSound sound;
    QtDialogs dialogs;
    QtPrinter printer;
    SystemClock clock;
    Services services{settings, sound, dialogs, printer, clock};

    CardRoster roster;
    WindowSet windows(services, roster);

    // Log-off, shut-down and a plain kill must not lose who is on the clock.
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, [&windows](int) { windows.endRun(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [&windows](QSessionManager&) { windows.keepFlags(); });

    windows.showMainWindow();
    return app.exec();
}

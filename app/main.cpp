#include "CardRoster.h"
#include "ClassicFonts.h"
#include "DateTimeText.h"
#include "QtDialogs.h"
#include "QtPrinter.h"
#include "QtSettingsStore.h"
#include "SdlSound.h"
#include "Services.h"
#include "SystemClock.h"
#include "WindowSet.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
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
    windows.showMainWindow();
    return app.exec();
}

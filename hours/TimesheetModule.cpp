#include "hours/TimesheetModule.h"

#include "core/DateTimeText.h"
#include "hours/HoursCommand.h"
#include "hours/Timesheet.h"

#include <QGuiApplication>

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int quorvelHoursSheets(int argc, char* argv[]) {
    // Checked against the module's own declaration of the entry.
    [[maybe_unused]] constexpr TimesheetModule::Run checked = &quorvelHoursSheets;

    // The fonts need a GUI application, not a display: a report made over ssh or from
    // cron draws the same pages.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The log's times and dates are read back the way the clock wrote them.
    useUserLocale();
    return runHours(QCoreApplication::arguments().mid(1), stdout, stderr, {&Timesheet::writePdf, &Timesheet::print});
}

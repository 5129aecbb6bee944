#include "core/DateTimeText.h"
#include "hours/HoursCommand.h"
#include "hours/TimesheetModule.h"
#include "hours/window/HoursWindowModule.h"
#include "platform/LoadedModule.h"

#include <QCoreApplication>

#include <cstdio>
#include <type_traits>

namespace {

// The window and its widgets, and the timesheets with Qt GUI, are modules beside the
// program: a report on the terminal maps none of them. Finding a module needs the
// program's folder, which only an application object knows; the module makes its own
// application after this one is gone. Both modules' runs have this type.
int runModule(const char* fileName, const char* entry, const char* what, int argc, char* argv[]) {
    static_assert(std::is_same_v<HoursWindowModule::Run, TimesheetModule::Run>);
    HoursWindowModule::Run run = nullptr;
    QString why;
    {
        const QCoreApplication finder(argc, argv);
        run = reinterpret_cast<HoursWindowModule::Run>(LoadedModule::resolve(fileName, entry, &why));
    }
    if (!run) {
        std::fprintf(stderr, "quorvel-hours: %s: %s\n", what, qPrintable(why));
        return 2;
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("--window")))
        return runModule(HoursWindowModule::fileName, HoursWindowModule::entry, "the window cannot be opened", argc,
                         argv);
    if (hoursNeedGui(arguments))
        return runModule(TimesheetModule::fileName, TimesheetModule::entry, "the timesheets cannot be made", argc,
                         argv);
    QCoreApplication app(argc, argv);
    // The log's times and dates are read back the way the clock wrote them.
    useUserLocale();
    return runHours(QCoreApplication::arguments().mid(1), stdout, stderr);
}

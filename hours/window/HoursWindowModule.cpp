#include "hours/window/HoursWindowModule.h"

#include "core/DateTimeText.h"
#include "hours/HoursCommand.h"
#include "hours/Timesheet.h"
#include "hours/window/HoursStart.h"
#include "platform/RealServices.h"
#include "ui/WindowIcon.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int quorvelHoursWindow(int argc, char* argv[]) {
    // Checked against the module's own declaration of the entry.
    [[maybe_unused]] constexpr HoursWindowModule::Run checked = &quorvelHoursWindow;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(WindowIcon::fromSvg(QStringLiteral(":/hours/quorvel-hours.svg")));
    // The log's times and dates are read back the way the clock wrote them.
    useUserLocale();

    HoursRequest request;
    const int status = readHoursArguments(QCoreApplication::arguments().mid(1), &request, stdout, stderr);
    if (status >= 0)
        return status;
    // --window came as the value of another option: the report goes to the terminal.
    if (!request.window)
        return reportHours(request, stdout, stderr);
    if (!request.csv.isEmpty() || !request.totalsCsv.isEmpty() || !request.pdf.isEmpty() || request.print)
        return hoursFailure(stderr, QStringLiteral("--window saves and prints from its own buttons; leave out --csv, "
                                                   "--totals-csv, --pdf and --print"));

    RealServices real;
    Services& services = real.services;

    const HoursWindow::Outputs outputs{&HoursWindow::chooseFileToSave, &Timesheet::writePdf, &Timesheet::print};
    HoursStart run(services, request, outputs);
    // Queued: a refusal before the event loop runs still ends it with its status.
    QObject::connect(
        &run, &HoursStart::finished, &app, [](int code) { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    run.start();
    return app.exec();
}

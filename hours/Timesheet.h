#pragma once

#include <QByteArray>
#include <QString>

struct HoursSummary;

// Timesheets to sign: one page per employee of a summary, with the days, their first
// clock-in and last clock-out, daily hours, weekly totals, regular and overtime hours,
// the flags marked, a bar chart of the hours per day, and lines for the employee's and
// the manager's signatures. Needs a QGuiApplication (fonts), offscreen is enough. The
// paper is Letter where the locale measures in inches (en_US, and so the C locale), A4
// elsewhere; a month of 31 days fits one page of either.
namespace Timesheet {

// The document as PDF bytes; empty with the reason in `error` when it cannot be made.
QByteArray pdf(const HoursSummary& summary, QString* error);

// The document written to `fileName`, replaced whole; false with the reason.
bool writePdf(const HoursSummary& summary, const QString& fileName, QString* error);

// The document sent to the default printer through the same libcups path as the
// console's print; false with the reason, as clearly as the console says it.
bool print(const HoursSummary& summary, QString* error);

} // namespace Timesheet

#pragma once

#include "hours/HoursReport.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <cstdio>

// The timesheets' two outputs (Timesheet::writePdf and Timesheet::print), given by a run
// that can draw them: they need Qt GUI, which a report on the terminal never loads.
struct TimesheetOutputs {
    bool (*writePdf)(const HoursSummary& summary, const QString& fileName, QString* error) = nullptr;
    bool (*print)(const HoursSummary& summary, QString* error) = nullptr;
};

// quorvel-hours [--from DATE] [--to DATE] [--period week|biweekly|semimonthly|month]
//               [--week-starts DAY] [--overtime weekly=H,daily=H,double=H]
//               [--round N[,nearest|up|down]] [--tz ZONE] [--locale NAME] [--csv FILE]
//               [--totals-csv FILE] [--window] [--pdf FILE] [--print] [LOG...]
// Reads the time logs (time1.dat by default; several are merged by time) and never
// writes them. QUORVEL_HOURS_TODAY=yyyy-mm-dd, for tests only, fixes the day --period
// takes for today. Prints the table on
// `out`, skipped lines and errors on `err`. --pdf writes the timesheets to sign and
// --print sends the same document to the default printer, through `sheets`; without
// them both are refused. Returns the exit status: 0 for a report with nothing to look
// at, 1 when a line was skipped or something is flagged, 2 on an error, a PDF that
// could not be written or a print that failed among them.
int runHours(const QStringList& arguments, std::FILE* out, std::FILE* err, const TimesheetOutputs& sheets = {});

// What one run is asked for, as its command line says it.
struct HoursRequest {
    QStringList logs; // as named; none named: the default log
    QDate from, to;   // the days asked, both included; null leaves that end open
    QString period;   // the pay period's kind when one was asked, e.g. "biweekly"
    OvertimeRules rules;
    Rounding rounding;
    QTimeZone zone = QTimeZone::systemTimeZone();
    QLocale locale;         // the forms the logs' times and dates were written in
    QString csv, totalsCsv; // the files asked for; empty when not
    bool window = false;    // the report in a window rather than on the terminal
    QString pdf;            // the timesheets' file asked for; empty when not
    bool print = false;     // the timesheets to the default printer
};

// Reads the command line into `request`. Returns -1 when there is a report to make;
// otherwise the exit status, after the help or the version went to `out` or the error
// to `err`.
int readHoursArguments(const QStringList& arguments, HoursRequest* request, std::FILE* out, std::FILE* err);

// The report a request asks for, on the terminal and in the files asked for, as runHours
// makes it; the window's requests go elsewhere.
int reportHours(const HoursRequest& request, std::FILE* out, std::FILE* err, const TimesheetOutputs& sheets = {});

// Says `message` on `err` as the program's error, and gives the error's exit status.
int hoursFailure(std::FILE* err, const QString& message);

// Whether the command line asks for the timesheets (--pdf, --print), which need Qt GUI's
// fonts and painter: the run goes to the timesheets' module (TimesheetModule.h).
bool hoursNeedGui(const QStringList& arguments);

#pragma once

#include <QStringList>

#include <cstdio>

// quorvel-hours [--from DATE] [--to DATE] [--period week|biweekly|semimonthly|month]
//               [--week-starts DAY] [--overtime weekly=H,daily=H,double=H]
//               [--round N[,nearest|up|down]] [--tz ZONE] [--locale NAME] [--csv FILE]
//               [--totals-csv FILE] [LOG...]
// Reads the time logs (time1.dat by default; several are merged by time) and never
// writes them. QUORVEL_HOURS_TODAY=yyyy-mm-dd, for tests only, fixes the day --period
// takes for today. Prints the table on
// `out`, skipped lines and errors on `err`. Returns the exit status: 0 for a report with
// nothing to look at, 1 when a line was skipped or something is flagged, 2 on an error.
int runHours(const QStringList& arguments, std::FILE* out, std::FILE* err);

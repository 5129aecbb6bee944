#pragma once

#include <QByteArray>
#include <QString>

struct HoursFlag;
struct HoursSummary;

// The report as people and programs read it. Hours are shown as h:mm:ss, exact to the
// second like the log, so the days add up to the totals; and as decimal hours rounded
// to the hundredth, for payroll.
namespace ReportText {

// Aligned for a terminal: a title, one table per employee (days, daily totals, period
// total, flags), then the grand total.
QString table(const HoursSummary& summary);

// RFC 4180 in UTF-8 with a byte-order mark, so a spreadsheet reads the names right:
// a header row, one row per employee and day, each employee's total, the grand total.
QByteArray csv(const HoursSummary& summary);

QString hoursText(qint64 seconds);   // 8:05:00
QString decimalText(qint64 seconds); // 8.08
QString flagText(const HoursFlag& flag);

} // namespace ReportText

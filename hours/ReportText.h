#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct HoursFlag;
struct HoursSummary;

// The report as people and programs read it. Hours are shown as h:mm:ss, exact to the
// second like the log, so the days add up to the totals; and as decimal hours rounded
// once to the hundredth, for payroll. Everything is written a line at a time as it is
// made, so a report over years of a large staff is never held whole.
namespace ReportText {

using TextSink = std::function<void(const QString&)>;
// False when the bytes could not be written; the writing stops there.
using ByteSink = std::function<bool(const QByteArray&)>;

// Aligned for a terminal: a title, one table per employee (days, daily totals, period
// total, flags, and with rounding the rounded hours and the difference), the grand
// total, and a legend of the figures and the flags shown.
void table(const HoursSummary& summary, const TextSink& write);
QString table(const HoursSummary& summary);

// The legend of a summary: how its figures are made (exactness, rounding, the overtime
// rules, a workweek across the period's edge) and each kind of flag shown with what it
// means. The terminal's table ends with lines(); the window lays the same texts out.
struct Legend {
    struct Flag {
        QString name, meaning; // "no clock-out", "a clock-in with no clock-out after it; ..."
    };
    QStringList notes; // a sentence or two each
    QList<Flag> flags; // the kinds the summary shows, in the order of HoursFlag::Kind
    // As the table prints them: the notes, then "Flags:" and a line a flag, names aligned.
    QStringList lines() const;
};
Legend legend(const HoursSummary& summary);

// RFC 4180 in UTF-8 with a byte-order mark, so a spreadsheet reads the names right.
// One row per employee and day and nothing else, so summing a column of hours gives
// its total; the hours are h:mm:ss, exact, which a spreadsheet adds up as durations.
bool csv(const HoursSummary& summary, const ByteSink& write);
// One row per employee for the period, in decimal hours as payroll pays them.
bool totalsCsv(const HoursSummary& summary, const ByteSink& write);

QString hoursText(qint64 seconds);   // 8:05:00; -0:07:00
QString decimalText(qint64 seconds); // 8.08; -0.12
QString flagText(const HoursFlag& flag);
// Under a workweek across the period's edge: how much of it counts for overtime.
QString weekEdgeNote(qint32 weekStart, qint64 paid); // "whole week 2026-09-27 to 2026-10-03: 40.00 hours for overtime"
// A name as it is shown: a control character a person typed into it becomes '?'.
QString printable(QString text);

} // namespace ReportText

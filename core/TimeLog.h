#pragma once

#include <QByteArray>
#include <QString>

class Clock;

// The time log: plain Windows-1252 text in the working directory, one entry per
// punch (and a header line whenever the console starts a fresh log), every entry
// followed by an empty line. Lines end in CR LF.
inline const QString kTimeLogName = QStringLiteral("time1.dat");

// The punch line without its line ends, e.g.
// "Ann >> Clocked in at  9:05:07 AM On ->    3/14/98".
QString punchLineText(const QString& name, bool clockedIn, const QString& timeText, const QString& dateText);

// An entry as it stands in the log: `line` in Windows-1252, its CR LF and the empty
// line after it.
QByteArray timeLogEntryBytes(const QString& line);

// Appends `line`, its CR LF and an empty line to the log, creating the log when it is
// missing. Returns only once the bytes are on the disk. On failure the log keeps the
// length it had, and `error` (when given) says what went wrong.
bool appendTimeLogEntry(const QString& line, QString* error = nullptr);

// One punch: reads the date, then the time, and appends the punch line.
bool appendPunchLine(Clock& clock, const QString& name, bool clockedIn, QString* error = nullptr);

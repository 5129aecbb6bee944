#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The time log taken as a whole: the console reads it for showing and printing, and
// starts a fresh one after keeping a backup. Appending stays with TimeLog.
inline const QString kTimeLogBackupName = QStringLiteral("time1.bak");

namespace TimeLogFile {

// The log as the console shows it: "time1.dat" directly followed by the first line,
// then every line with CR LF after it. A line ends at CR LF or at a lone CR; a last
// line without a line end counts; empty lines stay.
QString displayText(const QByteArray& bytes);

// Reads the whole log and gives its display text; false, with the reason, when the
// log cannot be opened or read.
bool readDisplayText(QString* text, QString* error = nullptr);

// Replaces the backup by a complete copy of the log. The old backup stays as it was
// when the log cannot be read or the copy cannot be written, and also when the backup
// itself cannot be written to (made read-only, or not a plain file).
bool backUp(QString* error = nullptr);

// Replaces the log in one step by a fresh one holding `header` and its empty line:
// through a temporary file, synced and renamed over it, so at every moment there is
// either the old log or the whole fresh one. The log stays as it was on failure.
bool startFresh(const QString& header, QString* error = nullptr);

// The header of a fresh log: 26 spaces, the title, a space and the long date.
QString normalHeader(const QDate& date);
// The header written when the old log could not be backed up or removed: `indent`
// spaces, the title, two spaces and the short date.
QString failureHeader(const QDate& date, int indent);

// Appends a header and its empty line to the log, creating the log when it is gone.
bool writeHeader(const QString& header, QString* error = nullptr);

} // namespace TimeLogFile

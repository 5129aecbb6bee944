#pragma once

#include <QString>

#include <optional>

// The last entry of the time log, when it is a punch line: whose it was and which way.
// Start-up uses it to mend the one flag a crash can lose, the one of the punch whose
// line reached the disk just before the program was killed.
struct LastPunch {
    QString name;
    bool clockedIn = false;
};

// Reads only the end of the log. Nothing when there is no log, it cannot be read, is
// no regular file, or its last entry is a header or anything but a punch line.
std::optional<LastPunch> lastPunchInLog();

// The punch line's parts, or nothing for any other line.
std::optional<LastPunch> parsePunchLine(const QString& line);

#pragma once

#include <QString>
#include <QStringView>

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

// The same reading with every piece as a view into `line`, for readers that go through
// a whole log: the name, the direction, the time text between the action and " On ->",
// and the date text after it, exactly as written.
struct PunchLineParts {
    QStringView name;
    bool clockedIn = false;
    QStringView timeText;
    QStringView dateText;
};
std::optional<PunchLineParts> splitPunchLine(QStringView line);

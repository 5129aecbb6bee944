#pragma once

#include <QByteArrayView>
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

// The punch line's parts, or nothing for any other line: `line` is one line of the log
// as it stands in the file, without its line end.
std::optional<LastPunch> parsePunchLine(QByteArrayView line);

// The same reading with every piece as a view into the line's bytes, for a reader that
// goes through a whole log and decodes only what it keeps: the name, the direction,
// the time text between the action and " On ->", and the date text after it, exactly
// as written. The markers are ASCII, and no other byte of the code page decodes to
// ASCII, so the bytes split where their decoded text would.
struct PunchLineBytes {
    QByteArrayView name;
    bool clockedIn = false;
    QByteArrayView timeText;
    QByteArrayView dateText;
};
std::optional<PunchLineBytes> splitPunchLine(QByteArrayView line);

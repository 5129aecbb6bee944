#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// One punch line of the time log: whose it was and which way.
struct LastPunch {
    QString name;
    bool clockedIn = false;
};

// A mark of the log as it stands: its length and a digest of the bytes just before
// that length, "<length> <hex digest>". A missing log is marked as empty; a log that
// cannot be read gives an empty text, which marks nothing. The flags are saved with
// the mark, so a later start can tell which punches they have not seen.
QString timeLogMark();
// The mark of an empty log: the whole log follows it.
QString emptyTimeLogMark();

// The punches written after `mark`, in order, when the log is the marked log grown:
// longer than the mark and with the same bytes before it. Nothing for any other log
// (shorter, replaced, unreadable), for an empty or malformed mark, and when more than a
// few MiB follow the mark (what follows it is normally one line, so that much means
// the mark belongs to another log). Lines that are no punch lines are skipped.
std::optional<QList<LastPunch>> punchesAfterMark(const QString& mark);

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

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The field reader for roster files: commas and line ends separate fields, spaces
// and tabs before a field are skipped, a quoted field runs to the next quote (at most
// to the end of its line) and loses its quotes, an unquoted field loses its trailing spaces.
class RosterFile {
public:
    // A name is a line typed into a box; no roster file needs more. Reading a file of any
    // size whole, and putting it on a label, took the start-up down.
    static constexpr qsizetype kMaxRead = 64 * 1024;

    struct Result {
        bool readable = false; // the file could be opened and read (up to kMaxRead bytes)
        QStringList fields;
    };

    static QStringList parseFields(const QByteArray& bytes);

    // The fields of the file's first kMaxRead bytes. A file that goes on past them is cut
    // after the last line end among them, so no name is a piece of a cut line; when not even
    // its first line ends there, that line's first kMaxRead bytes are the line.
    static Result read(const QString& path);
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The field reader for roster files: commas and line ends separate fields, spaces
// and tabs before a field are skipped, a quoted field runs to the next quote (at most
// to the end of its line) and loses its quotes, an unquoted field loses its trailing spaces.
class RosterFile {
public:
    struct Result {
        bool readable = false; // the file could be opened and read to its end
        QStringList fields;
    };

    static QStringList parseFields(const QByteArray& bytes);
    static Result read(const QString& path);
};

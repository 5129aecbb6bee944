#pragma once

#include <QString>

// What the console changes in the roster files: it puts a name on the first free card
// and takes a card's file away. Cards are numbered 1..10.
namespace RosterWriter {

// The lowest card whose roster file cannot be opened for reading (normally because it
// does not exist), or 0 when all ten are taken. A file holding nothing is taken.
int firstFreeCard();

// The name with every line break in it (CR LF, CR, LF, and the other breaks Unicode
// makes mandatory: VT, FF, NEL, U+2028, U+2029) made one space: a name is one line.
QString asOneLine(const QString& name);

// Writes the card's roster file whole: the name as given (on one line, as above) and
// CR LF, in Windows-1252. A file in the card's place that cannot be opened for writing
// (no write permission, a directory, a FIFO) is not replaced: the write fails. On
// failure the file is as it was and `error` says why.
bool writeName(int card, const QString& name, QString* error = nullptr);

// Removes the card's roster file; fails when there is none.
bool removeCard(int card, QString* error = nullptr);

} // namespace RosterWriter

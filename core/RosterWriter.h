#pragma once

#include <QString>

// What the console changes in the roster files: it puts a name on the first free card
// and takes a card's file away. Cards are numbered 1..10.
namespace RosterWriter {

// The lowest card whose roster file cannot be opened for reading (normally because it
// does not exist), or 0 when all ten are taken. A file holding nothing is taken.
int firstFreeCard();

// Writes the card's roster file whole: the name exactly as given and CR LF, in
// Windows-1252. On failure the file is as it was and `error` says why.
bool writeName(int card, const QString& name, QString* error = nullptr);

// Removes the card's roster file; fails when there is none.
bool removeCard(int card, QString* error = nullptr);

} // namespace RosterWriter

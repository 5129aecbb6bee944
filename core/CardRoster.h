#pragma once

#include "core/CardRecord.h"

#include <array>

class SettingsStore;

// How a card label looks after the roster has been read.
enum class CardTint {
    Default, // free card: the window's own text colour
    Green,   // in use, off the clock
    Red,     // in use, on the clock
};

struct CardFace {
    QString caption;
    CardTint tint = CardTint::Default;
};

// What loadRoster leaves for the main window to show.
struct RosterFaces {
    std::array<CardFace, 10> cards;
    bool showReminder = false; // some card came up red
};

// The ten cards of the clock. Created once by the application and shared by every
// window; the main window refills it from disk each time it opens.
class CardRoster {
public:
    static constexpr int kCards = 10;

    CardRoster();

    // n is the card number, 1..10.
    CardRecord& card(int n);
    const CardRecord& card(int n) const;

private:
    std::array<CardRecord, kCards> m_cards;
};

// Settings keys and roster file names carry the card number without leading zeros.
QString clockFlagKey(int card);   // "Employee_1" .. "Employee_10"
QString rosterFileName(int card); // "Emplee1.dat" .. "Emplee10.dat"

// Reads the ten on-clock flags (default "0") into the cards, card 1 first.
void loadClockFlags(SettingsStore& store, CardRoster& roster);

// Writes the ten flags back, card 1 first, each as the text held in memory, and the
// mark of the log they agree with, in one write of the store: afterwards it holds all
// of them or, when false is returned, none (`error` then says why).
bool saveClockFlags(SettingsStore& store, const CardRoster& roster, QString* error = nullptr);

// Reads the roster files from the working directory and fills name and inUse of
// every card; returns the captions and colours to show. Never fails: a file that is
// missing or cannot be read is a free card.
RosterFaces loadRoster(CardRoster& roster);

// The key of the section "Employees" that keeps the mark of the log (timeLogMark) as
// it stood at the last flag save; a store written before the mark existed has none.
inline const QString kTimeLogMarkKey = QStringLiteral("TimeLogMark");

// Punches whose flag save was lost (a kill between the log line and the save, or a
// save that failed) are in the log after the saved mark. When the log is the marked
// log grown, each such punch sets the flag (and face) of the one card in use carrying
// its name, in order; a name on no card or on two is skipped. A store that holds
// neither a mark nor any flag was never saved: the whole log counts. Any other log, no
// mark, or a store that cannot be read settles nothing. Returns whether punches were
// taken, so the caller saves the flags, and with them a mark past those punches.
bool settleUnsavedPunches(SettingsStore& store, CardRoster& roster, RosterFaces& faces);

// Moves the saved mark to the log as it is now, writing only that key: for a fresh log
// put in place while the flags stay as saved.
bool saveTimeLogMark(SettingsStore& store, QString* error = nullptr);

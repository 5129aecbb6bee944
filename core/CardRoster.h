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

// Writes the ten flags back, card 1 first, each as the text held in memory, in one write
// of the store: afterwards it holds all ten or, when false is returned, none of them
// (`error` then says why).
bool saveClockFlags(SettingsStore& store, const CardRoster& roster, QString* error = nullptr);

// Reads the roster files from the working directory and fills name and inUse of
// every card; returns the captions and colours to show. Never fails: a file that is
// missing or cannot be read is a free card.
RosterFaces loadRoster(CardRoster& roster);

// After a crash the log can hold one punch whose flags never reached the store: the
// last one. When the log's last entry is a punch of a card in use whose flag says the
// other way, the flag (and its face) follow the log. Only a name on exactly one card
// is taken; returns whether a flag changed.
bool settleLastPunch(CardRoster& roster, RosterFaces& faces);

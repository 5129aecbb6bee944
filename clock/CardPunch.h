#pragma once

#include <QString>

#include <array>
#include <functional>

class CardRoster;
class ClassicLabel;
class QWidget;
struct Services;

// One punch of a card: the card travels into the slot, the cuckoo plays, the colour
// and the on-clock flag turn, the line goes into the time log and the flags into the
// store, and the card travels back. Re-entrant: another punch may run whole inside one
// of its pauses; the direction follows the colour found at the slot.
class CardPunch {
public:
    struct Options {
        // The number boxes make only cards 1 to 3 taller while they travel; the
        // typed-number punch does it for every card.
        bool tallEveryCard = false;
    };
    struct Window {
        QWidget* face = nullptr;               // repainted as the card reaches the slot
        std::array<ClassicLabel*, 10> cards{}; // the card labels, card 1 first
        ClassicLabel* reminder = nullptr;      // "Name in Red means ON the clock!"
        std::function<bool()> ending;          // the program is on its way out
        std::function<quint64()> closings;     // counts the window's closings
        std::function<void(int card)> turned;  // the card's punch is in the log: tell it
    };

    CardPunch(Services& services, CardRoster& roster, Window window);

    void run(int card, Options options);

private:
    Services& m_services;
    CardRoster& m_roster;
    Window m_window;
};

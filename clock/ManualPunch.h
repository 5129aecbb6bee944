#pragma once

#include "core/CardRoster.h"
#include "core/Dialogs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The "&Punch a Card" command of the main window: punches a card by its typed number
// after a confirmation, and answers a few special names with a reply of their own.
// Keeps nothing between two uses.
class ManualPunch {
public:
    struct Hooks {
        std::function<void(int card)> punch; // the main window's punch of that card
        std::function<bool()> cancelled;     // true once the program is ending; may be empty
    };

    ManualPunch(Dialogs& dialogs, const CardRoster& roster, QWidget* hid_vek, QWidget* hid_vek2, Hooks hooks);

    void run();

private:
    // Shows one of the two hidden pictures in turn, three times over.
    void flash();
    // Pauses one step of the flash; false when the flash must stop.
    bool flashPause();
    void setShown(const QPointer<QWidget>& picture, bool shown);

    Dialogs& m_dialogs;
    const CardRoster& m_roster;
    // Guarded: the flash pauses in the event loop, and the pictures belong to the window.
    QPointer<QWidget> m_hidVek;
    QPointer<QWidget> m_hidVek2;
    Hooks m_hooks;
};

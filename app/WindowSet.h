#pragma once

#include "CardRoster.h"
#include "Navigator.h"
#include "Services.h"

#include <memory>

class Form1;

// Owns every window for the whole run and moves between them. A window is never
// deleted while the program runs: a handler paused in the event loop may still be
// inside it.
class WindowSet : public Navigator {
public:
    WindowSet(Services& services, CardRoster& roster);
    ~WindowSet() override;

    void showMainWindow() override;
    void openGate() override;
    void openConsole() override;
    void openRecords() override;
    void openSetPassword() override;
    void openAbout() override;

    Form1& mainWindow() { return *m_form1; }

private:
    Services& m_services;
    CardRoster& m_roster;
    std::unique_ptr<Form1> m_form1;
};

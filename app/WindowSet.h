#pragma once

#include "core/CardRoster.h"
#include "core/Navigator.h"
#include "core/Services.h"

#include <memory>

class Form1;
class Form3;
class PassForm;
class frm_AboutBox;
class data_1;
class setpassword;

// Owns every window for the whole run and moves between them. A window is never
// deleted while the program runs: a handler paused in the event loop may still be
// inside it.
class WindowSet : public Navigator {
public:
    WindowSet(Services& services, CardRoster& roster);
    ~WindowSet() override;

    void showMainWindow() override;
    void closeMainWindow() override;
    void openGate() override;
    void openConsole() override;
    void openRecords() override;
    void openSetPassword() override;
    void openAbout() override;
    void quitProgram() override;

    // The program is asked to stop by a signal: the main window keeps the flags and the
    // records window what was typed, every data file is closed, and the caller ends the
    // process at once (nothing is hidden or torn down first: the display goes with it).
    void saveForStopSignal();
    // The session manager wants our data saved before it ends the session.
    void saveForSessionEnd();
    // A second start of the clock found this one running: whatever is up comes to the
    // front (the clock, or the console or records window in its place, and a box over it).
    void comeForward();

    Form1& mainWindow() { return *m_form1; }

private:
    Services& m_services;
    CardRoster& m_roster;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<frm_AboutBox> m_about;
    std::unique_ptr<PassForm> m_gate;
    std::unique_ptr<setpassword> m_setPassword;
    std::unique_ptr<Form3> m_console;
    std::unique_ptr<data_1> m_records;
};

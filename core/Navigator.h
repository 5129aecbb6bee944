#pragma once

// Opening windows without knowing them: the window set in app/ implements this, so
// no window includes another.
class Navigator {
public:
    virtual ~Navigator() = default;

    // Brings the main window forward; opens it anew (with its start-up) if it is closed.
    virtual void showMainWindow() = 0;
    // Closes the main window as the system would: its closing saves the flags.
    virtual void closeMainWindow() = 0;
    // Opens the gate, or brings it forward as it was left when it is still open.
    virtual void openGate() = 0;
    virtual void openConsole() = 0;
    virtual void openRecords() = 0;
    virtual void openSetPassword() = 0;
    virtual void openAbout() = 0;
    // Ends the program at once: every window goes, nothing more is asked or saved.
    virtual void quitProgram() = 0;
};

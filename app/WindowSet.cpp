#include "WindowSet.h"

#include "Form1.h"

WindowSet::WindowSet(Services& services, CardRoster& roster)
    : m_services(services), m_roster(roster), m_form1(std::make_unique<Form1>(services, roster, *this)) {}

WindowSet::~WindowSet() = default;

void WindowSet::showMainWindow() {
    if (m_form1->isVisible())
        m_form1->bringForward();
    else
        m_form1->open();
}

// The windows behind these doors are still being built; until then the doors stay shut.
void WindowSet::openGate() {}
void WindowSet::openConsole() {}
void WindowSet::openRecords() {}
void WindowSet::openSetPassword() {}
void WindowSet::openAbout() {}

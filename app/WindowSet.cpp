#include "WindowSet.h"

#include "Form1.h"
#include "frm_AboutBox.h"

#include <QCoreApplication>

WindowSet::WindowSet(Services& services, CardRoster& roster)
    : m_services(services), m_roster(roster), m_form1(std::make_unique<Form1>(services, roster, *this)),
      m_about(std::make_unique<frm_AboutBox>(services)) {}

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

void WindowSet::openAbout() {
    m_about->open();
}

void WindowSet::endProgram() {
    // Hidden, not closed: closing would run the windows' own closing steps.
    m_form1->hide();
    m_about->hide();
    QCoreApplication::quit();
}

void WindowSet::endRun() {
    m_form1->endOfRun();
    endProgram();
}

void WindowSet::keepFlags() {
    m_form1->saveFlags();
}

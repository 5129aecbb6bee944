#include "app/WindowSet.h"

#include "clock/Form1.h"
#include "clock/frm_AboutBox.h"

#include <QCoreApplication>

WindowSet::WindowSet(Services& services, CardRoster& roster)
    : m_services(services), m_roster(roster), m_form1(std::make_unique<Form1>(services, roster, *this)) {}

WindowSet::~WindowSet() = default;

void WindowSet::showMainWindow() {
    if (m_form1->isVisible())
        m_form1->bringForward();
    else
        m_form1->open();
}

void WindowSet::closeMainWindow() {
    m_form1->close();
}

// The windows behind these doors are still being built; until then the doors stay shut.
void WindowSet::openGate() {}
void WindowSet::openConsole() {}
void WindowSet::openRecords() {}
void WindowSet::openSetPassword() {}

// Made when first asked for, so the clock comes up sooner; kept for the rest of the run.
void WindowSet::openAbout() {
    if (!m_about)
        m_about = std::make_unique<frm_AboutBox>(m_services);
    m_about->open();
}

void WindowSet::endProgram() {
    // Hidden, not closed: closing would run the windows' own closing steps.
    m_form1->hide();
    if (m_about)
        m_about->hide();
    QCoreApplication::quit();
}

void WindowSet::endRun() {
    m_form1->endOfRun();
    endProgram();
}

void WindowSet::keepFlags() {
    m_form1->saveFlagsOrLog();
}

#include "app/WindowSet.h"

#include "access/PassForm.h"
#include "access/setpassword.h"
#include "clock/Form1.h"
#include "clock/frm_AboutBox.h"
#include "console/Form3.h"

#include <QCoreApplication>

#include <initializer_list>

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

// Each window is made when first asked for and kept for the rest of the run.
void WindowSet::openGate() {
    if (!m_gate)
        m_gate = std::make_unique<PassForm>(m_services, *this);
    m_gate->open();
}

void WindowSet::openConsole() {
    if (!m_console)
        m_console = std::make_unique<Form3>(m_services, *this);
    m_console->open();
}

// The records window is still to be built: until then the manager gets the console
// back at once rather than no window at all.
void WindowSet::openRecords() {
    openConsole();
}

void WindowSet::openSetPassword() {
    if (!m_setPassword)
        m_setPassword = std::make_unique<setpassword>(m_services, *this);
    m_setPassword->open();
}

// Made when first asked for, so the clock comes up sooner; kept for the rest of the run.
void WindowSet::openAbout() {
    if (!m_about)
        m_about = std::make_unique<frm_AboutBox>(m_services);
    m_about->open();
}

void WindowSet::endProgram() {
    // Hidden, not closed: closing would run the windows' own closing steps.
    m_form1->hide();
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_about.get(), m_gate.get(), m_setPassword.get(), m_console.get()}) {
        if (window)
            window->hide();
    }
    QCoreApplication::quit();
}

void WindowSet::endRun() {
    m_form1->endOfRun();
    endProgram();
}

void WindowSet::keepFlags() {
    m_form1->saveFlagsOrLog();
}

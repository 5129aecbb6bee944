#include "app/WindowSet.h"

#include "access/PassForm.h"
#include "access/setpassword.h"
#include "clock/Form1.h"
#include "clock/frm_AboutBox.h"
#include "console/Form3.h"
#include "records/data_1.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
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
        m_console = std::make_unique<Form3>(m_services, m_roster, *this);
    m_console->open();
}

void WindowSet::openRecords() {
    if (!m_records)
        m_records = std::make_unique<data_1>(m_services, *this);
    m_records->open();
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

void WindowSet::quitProgram() {
    // Hidden, not closed: closing would run the windows' own closing steps.
    m_form1->hide();
    for (QWidget* window : std::initializer_list<QWidget*>{m_about.get(), m_gate.get(), m_setPassword.get(),
                                                           m_console.get(), m_records.get()}) {
        if (window)
            window->hide();
    }
    QCoreApplication::quit();
}

void WindowSet::saveForStopSignal() {
    m_form1->saveBeforeStop();
    // What was typed into the shown record is kept, and the record file closed.
    if (m_records && m_records->isVisible())
        m_records->saveBeforeStop();
}

void WindowSet::saveForSessionEnd() {
    m_form1->saveFlagsOrLog();
    if (m_records && m_records->isVisible())
        m_records->saveBeforeStop();
}

void WindowSet::comeForward() {
    // Bottom to top: each one brought forward goes over the one before.
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_form1.get(), m_console.get(), m_records.get(), m_about.get(),
                                         m_setPassword.get(), m_gate.get(), QApplication::activeModalWidget()}) {
        if (window && window->isVisible())
            WindowPlacement::bringToFront(window);
    }
}

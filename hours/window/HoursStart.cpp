/*
 * Takes a run from the password check to its exit status. start() either ends at once, opens the
 * window directly, or makes a gate whose passed signal leads to openWindow() and whose refusal is
 * handed on as finished().
 */
#include "hours/window/HoursStart.h"

#include "access/PasswordRecord.h"
#include "hours/window/HoursGate.h"
#include "ui/WindowPlacement.h"

HoursStart::HoursStart(Services& services, HoursRequest request, HoursWindow::Outputs outputs)
    : m_services(services), m_request(std::move(request)), m_outputs(std::move(outputs)) {}

// Defined here because deleting m_gate needs the complete HoursGate, which the header only
// declares.
HoursStart::~HoursStart() = default;

void HoursStart::start() {
    const SettingRead read = readPasswordEntry(m_services.settings);
    // A password that cannot be read guards as much as one that is set: the hours stay shut.
    if (read.failed()) {
        HoursGate::sayUnreadable(m_services, read.error);
        Q_EMIT finished(HoursGate::kUnreadable);
        return;
    }
    if (read.value.isEmpty()) {
        openWindow();
        return;
    }
    m_gate = std::make_unique<HoursGate>(m_services);
    connect(m_gate.get(), &HoursGate::passed, this, &HoursStart::openWindow);
    connect(m_gate.get(), &HoursGate::refused, this, &HoursStart::finished);
    m_gate->open();
}

void HoursStart::openWindow() {
    m_window = std::make_unique<HoursWindow>(m_services, m_request, m_outputs);
    WindowPlacement::centreOnScreen(m_window.get());
    WindowPlacement::bringToFront(m_window.get());
    if (!m_window->load()) {
        m_window->hide();
        Q_EMIT finished(kLogUnreadable);
        return;
    }
    // Connected only after the load has succeeded, so a failed load cannot report kClosed on top
    // of kLogUnreadable.
    connect(m_window.get(), &HoursWindow::closed, this, [this] { Q_EMIT finished(kClosed); });
}

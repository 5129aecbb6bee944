#pragma once

#include "core/Services.h"
#include "hours/window/HoursWindow.h"

#include <QObject>

#include <memory>

class HoursGate;

// A run of the hours window: the console password first, when one is set, checked as
// the console's gate checks it, and refused the same way when the settings file cannot
// be read; then the window. finished() gives the run's exit status: 0 once the window
// is closed, HoursGate's refusals, 2 when a log cannot be read.
class HoursStart : public QObject {
    Q_OBJECT
public:
    static constexpr int kClosed = 0;
    static constexpr int kLogUnreadable = 2;

    HoursStart(Services& services, HoursRequest request, HoursWindow::Outputs outputs);
    ~HoursStart() override;

    void start();

    // Null until made: the gate only when a password is asked, the window once it may open.
    HoursGate* gate() const { return m_gate.get(); }
    HoursWindow* window() const { return m_window.get(); }

Q_SIGNALS:
    void finished(int status);

private:
    void openWindow();

    Services& m_services;
    HoursRequest m_request;
    HoursWindow::Outputs m_outputs;
    std::unique_ptr<HoursGate> m_gate;
    std::unique_ptr<HoursWindow> m_window;
};

#pragma once

class QMouseEvent;
class QWidget;

// A click as the controls understand it: the left button pressed over the control and
// released over it again.
class ClickTracker {
public:
    // Both return true when they took the event.
    bool press(QMouseEvent* event);
    bool release(QMouseEvent* event, const QWidget* control, bool* clicked);
    void cancel() { m_pressed = false; }

private:
    bool m_pressed = false;
};

/*
 * Turns left-button events into clicks: press() arms m_pressed, and release() disarms it and
 * reports a click only if the pointer is still inside the control.
 */
#include "ui/ClickTracker.h"

#include <QMouseEvent>
#include <QWidget>

bool ClickTracker::press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    m_pressed = true;
    event->accept();
    return true;
}

bool ClickTracker::release(QMouseEvent* event, const QWidget* control, bool* clicked) {
    *clicked = false;
    if (event->button() != Qt::LeftButton || !m_pressed)
        return false;
    m_pressed = false;
    event->accept();
    *clicked = control->rect().contains(event->position().toPoint());
    return true;
}

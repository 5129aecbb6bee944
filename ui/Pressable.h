#pragma once

#include <QString>

class QKeyEvent;
class QPainter;
class QWidget;

// What makes a clickable label or picture usable without the mouse: Tab reaches it,
// Space or Enter does what its click does, a focus mark shows inside it (moving
// nothing), and assistive technology sees a button with a press action. The control
// keeps the flag as a property, so the accessibility factory (ui/Accessible) knows it.
namespace Pressable {

// Turns it on for `control`, with the name a screen reader says.
void enable(QWidget* control, const QString& accessibleName);
bool isPressable(const QWidget* control);

// For the control's own handlers: true when the key is a press (and was taken).
bool isPressKey(const QKeyEvent* event);
// Draws the focus mark when the control has the keyboard focus.
void paintFocus(QWidget* control, QPainter& painter);

} // namespace Pressable

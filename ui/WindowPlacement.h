#pragma once

class QWidget;

namespace WindowPlacement {

// Puts a top-level window in the middle of the free area of its screen.
void centreOnScreen(QWidget* window);

// Shows a top-level window, puts it in front of the others and gives it the keyboard.
void bringToFront(QWidget* window);

} // namespace WindowPlacement

#pragma once

class QWidget;

namespace WindowPlacement {

// Puts a top-level window in the middle of the free area of its screen.
void centreOnScreen(QWidget* window);

} // namespace WindowPlacement

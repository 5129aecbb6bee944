#pragma once

#include <QString>

// What the console's actions share. Each runs from its menu item or from its icon, and
// the two ways differ in a few steps.
namespace ConsoleAction {

enum class From { Menu, Icon };

inline const QString kClickCue = QStringLiteral("sparkhit.wav");

} // namespace ConsoleAction

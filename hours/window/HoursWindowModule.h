#pragma once

// What the window's module (libquorvel-hours-window.so: the widgets, the gate and the
// settings store) exports. quorvel-hours loads it only for --window, so a report on the
// terminal maps no widget library.
namespace HoursWindowModule {

inline constexpr const char* fileName = "quorvel-hours-window"; // libquorvel-hours-window.so
inline constexpr const char* entry = "quorvelHoursWindow";

// The whole run of `quorvel-hours --window ...`, with the program's own arguments; it
// makes the QApplication, so none may exist when it is called. Returns the exit status.
using Run = int (*)(int argc, char* argv[]);

} // namespace HoursWindowModule

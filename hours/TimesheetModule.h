#pragma once

// What the timesheets' module (libquorvel-hours-sheet.so: Qt GUI's fonts, painter and PDF
// writer) exports. quorvel-hours loads it only for --pdf and --print, so a report on the
// terminal maps no GUI library.
namespace TimesheetModule {

inline constexpr const char* fileName = "quorvel-hours-sheet"; // libquorvel-hours-sheet.so
inline constexpr const char* entry = "quorvelHoursSheets";

// The whole run of `quorvel-hours --pdf FILE ...` or `--print ...`, with the program's
// own arguments; it makes the QGuiApplication (offscreen, unless QT_QPA_PLATFORM names
// another platform), so none may exist when it is called. Returns the exit status.
using Run = int (*)(int argc, char* argv[]);

} // namespace TimesheetModule

#pragma once

#include <QString>

// What the printing module (libquorvel-print.so: Qt's printing and libcups) exports.
namespace PrintModule {

inline constexpr const char* fileName = "quorvel-print"; // libquorvel-print.so
inline constexpr const char* entry = "quorvelPrintText";

// Prints `text` on the default CUPS queue, or into `pdfFileName` when it is not empty;
// false with the reason in `error`.
using PrintText = bool (*)(const QString& pdfFileName, const QString& text, QString* error);

} // namespace PrintModule

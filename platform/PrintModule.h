#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

// What the printing module (libquorvel-print.so: Qt's printing and libcups) exports.
namespace PrintModule {

inline constexpr const char* fileName = "quorvel-print"; // libquorvel-print.so
inline constexpr const char* entry = "quorvelPrintText";
inline constexpr const char* pdfEntry = "quorvelPrintPdf";

// Prints `text` on the default CUPS queue, or into `pdfFileName` when it is not empty;
// false with the reason in `error`.
using PrintText = bool (*)(const QString& pdfFileName, const QString& text, QString* error);

// Sends a PDF document made elsewhere, as it is, to the default CUPS queue as the job
// `title`, asking for the paper `paper` when the printer has it; false with the reason
// in `error`, the same reasons printing text gives.
using PrintPdf = bool (*)(const QByteArray& pdf, const QString& title, const QPageSize& paper, QString* error);

} // namespace PrintModule

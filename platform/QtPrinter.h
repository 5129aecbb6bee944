#pragma once

#include "core/Printer.h"

// Prints plain text on the system's default printer: one printed line per line of the
// text, from the top of the first page, in the printer's default font, with no
// wrapping, header or footer, on the printer's default paper. The document goes to
// CUPS as one PDF job; printing fails when there is no default printer, when it is
// stopped or not accepting jobs, and when CUPS does not take the job. Qt's printing and
// libcups live in the printing module, loaded at the first print; without it printing
// fails and says so.
class QtPrinter : public Printer {
public:
    QtPrinter() = default;
    // Prints into a PDF file instead of on the default printer (for tests).
    explicit QtPrinter(const QString& pdfFileName);

    bool printText(const QString& text, QString* error) override;

private:
    QString m_pdfFileName;
};

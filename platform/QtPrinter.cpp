#include "platform/QtPrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <memory>

QtPrinter::QtPrinter(const QString& pdfFileName) : m_pdfFileName(pdfFileName) {}

namespace {

// Lines split at CR LF or LF. A line end after the last line ends that line; it
// does not start another one.
QStringList printedLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

bool QtPrinter::printText(const QString& text) {
    std::unique_ptr<QPrinter> printer;
    if (m_pdfFileName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdfFileName);
    }
    printer->setDocName(QStringLiteral("Quorvel"));

    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;

    // The painter starts with the device's default font.
    const QFontMetrics metrics(painter.font(), printer.get());
    const int pageHeight = printer->height();
    const int lineHeight = metrics.lineSpacing();
    int top = 0;
    bool pageHasLines = false;
    for (const QString& line : printedLines(text)) {
        if (pageHasLines && top + lineHeight > pageHeight) {
            if (!printer->newPage()) {
                painter.end();
                return false;
            }
            top = 0;
            pageHasLines = false;
        }
        painter.drawText(0, top + metrics.ascent(), line);
        top += lineHeight;
        pageHasLines = true;
    }
    return painter.end();
}

// The printing module: the document painted by Qt and sent through libcups, loaded at
// the first print so a run that never prints maps neither.
#include "platform/PrintModule.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// Every exchange with the CUPS server gives up after this long, so a server that
// hangs cannot freeze the window that prints.
constexpr double kServerTimeoutSeconds = 30.0;
constexpr int kConnectTimeoutMs = 30000;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// Lines split at CR LF or LF. A line end after the last line ends that line; it
// does not start another one.
QStringList printedLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool paintLines(QPrinter& printer, const QString& text) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    // The painter starts with the device's default font.
    const QFontMetrics metrics(painter.font(), &printer);
    const int pageHeight = printer.height();
    const int lineHeight = metrics.lineSpacing();
    int top = 0;
    bool pageHasLines = false;
    for (const QString& line : printedLines(text)) {
        if (pageHasLines && top + lineHeight > pageHeight) {
            if (!printer.newPage()) {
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

// The reason for the caller; with CUPS's own last word on it where CUPS was asked.
bool failed(QString* error, const char* what, bool askedCups = true) {
    if (error) {
        *error = QString::fromUtf8(what);
        if (askedCups)
            *error += QStringLiteral(" (%1)").arg(QString::fromUtf8(cupsLastErrorString()));
    }
    return false;
}

// Qt's CUPS engine hands the job to CUPS and drops the answer, so a refused job
// looked printed, and a stopped queue kept it to print later, after the user had
// been told to try again. So every document is sent by us as a PDF, after the queue
// has said it is ready, and the job counts only once CUPS has taken it.
class DefaultQueue {
public:
    bool open(QString* error) {
        m_http.reset(
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
        if (!m_http)
            return failed(error, "no CUPS server");
        httpSetTimeout(m_http.get(), kServerTimeoutSeconds, nullptr, nullptr);

        m_dest.reset(cupsGetNamedDest(m_http.get(), nullptr, nullptr));
        if (!m_dest)
            return failed(error, "no default printer");
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", m_dest->num_options, m_dest->options);
        const char* state = cupsGetOption("printer-state", m_dest->num_options, m_dest->options);
        if (accepting && std::strcmp(accepting, "true") != 0)
            return failed(error, "the printer is not accepting jobs", false);
        if (state && std::atoi(state) == IPP_PSTATE_STOPPED)
            return failed(error, "the printer is stopped", false);
        return true;
    }

    // The queue as Qt's printing knows it, for its paper; null when Qt does not.
    QPrinterInfo info() const {
        QString id = QString::fromLocal8Bit(m_dest->name);
        if (m_dest->instance)
            id += QLatin1Char('/') + QString::fromLocal8Bit(m_dest->instance);
        return QPrinterInfo::printerInfo(id);
    }

    // `media` empty leaves the paper to the printer.
    bool send(const QString& pdfFile, const QByteArray& title, const QByteArray& media, QString* error) {
        cups_option_t* options = nullptr;
        int optionCount = cupsAddOption("document-format", CUPS_FORMAT_PDF, 0, &options);
        if (!media.isEmpty())
            optionCount = cupsAddOption("media", media.constData(), optionCount, &options);
        const int job = cupsPrintFile2(m_http.get(), m_dest->name, QFile::encodeName(pdfFile).constData(),
                                       title.constData(), optionCount, options);
        cupsFreeOptions(optionCount, options);
        if (job <= 0)
            return failed(error, "the printer did not take the job");
        return true;
    }

private:
    std::unique_ptr<http_t, HttpClose> m_http;
    std::unique_ptr<cups_dest_t, DestFree> m_dest;
};

bool printOnTheDefaultQueue(const QString& text, QString* error) {
    DefaultQueue queue;
    if (!queue.open(error))
        return false;

    // The printer's own paper and printable area: Qt keeps its A4 on any printer that
    // has A4, and its PDF output alone would use its own narrow margins.
    const QPrinterInfo info = queue.info();
    std::unique_ptr<QPrinter> printer;
    if (info.isNull()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (info.defaultPageSize().isValid())
            printer->setPageSize(info.defaultPageSize());
    }
    const QPageLayout layout = printer->pageLayout();

    QTemporaryDir dir;
    if (!dir.isValid())
        return failed(error, "no temporary folder", false);
    const QString file = dir.filePath(QStringLiteral("print.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(layout);
    printer->setOutputFileName(file);
    printer->setDocName(QStringLiteral("Quorvel"));
    if (!paintLines(*printer, text))
        return failed(error, "the document could not be made", false);
    return queue.send(file, QByteArrayLiteral("Quorvel"),
                      info.isNull() ? QByteArray() : layout.pageSize().key().toUtf8(), error);
}

} // namespace

// The one symbol the module exports; the program finds it by name at its first print.
extern "C" Q_DECL_EXPORT bool quorvelPrintText(const QString& pdfFileName, const QString& text, QString* error) {
    static_assert(std::is_same_v<decltype(&quorvelPrintText), PrintModule::PrintText>);
    if (pdfFileName.isEmpty())
        return printOnTheDefaultQueue(text, error);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFileName);
    printer.setDocName(QStringLiteral("Quorvel"));
    return paintLines(printer, text) || failed(error, "the document could not be made", false);
}

// A document made elsewhere goes to the queue byte for byte. Its paper is asked for
// only when the printer has it; otherwise CUPS fits the pages to the printer's own.
extern "C" Q_DECL_EXPORT bool quorvelPrintPdf(const QByteArray& pdf, const QString& title, const QPageSize& paper,
                                              QString* error) {
    static_assert(std::is_same_v<decltype(&quorvelPrintPdf), PrintModule::PrintPdf>);
    DefaultQueue queue;
    if (!queue.open(error))
        return false;
    QByteArray media;
    for (const QPageSize& size : queue.info().supportedPageSizes()) {
        if (size.isEquivalentTo(paper)) {
            media = size.key().toUtf8();
            break;
        }
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return failed(error, "no temporary folder", false);
    QFile file(dir.filePath(QStringLiteral("print.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        return failed(error, "the document could not be made", false);
    file.close();
    return queue.send(file.fileName(), title.toUtf8(), media, error);
}

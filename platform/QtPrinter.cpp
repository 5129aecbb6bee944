#include "platform/QtPrinter.h"

#include "platform/LoadedModule.h"
#include "platform/PrintModule.h"

QtPrinter::QtPrinter(const QString& pdfFileName) : m_pdfFileName(pdfFileName) {}

bool QtPrinter::printText(const QString& text, QString* error) {
    // Loaded at the first print and kept; a missing module is tried again next time.
    static PrintModule::PrintText print = nullptr;
    if (!print) {
        QString why;
        print = reinterpret_cast<PrintModule::PrintText>(
            LoadedModule::resolve(PrintModule::fileName, PrintModule::entry, &why));
        if (!print) {
            if (error)
                *error = QStringLiteral("the printing module could not be loaded: %1").arg(why);
            return false;
        }
    }
    return print(m_pdfFileName, text, error);
}

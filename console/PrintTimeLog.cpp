#include "console/PrintTimeLog.h"

#include "console/ViewTimeLog.h"
#include "core/AppName.h"
#include "core/Module1.h"
#include "ui/BusyPointer.h"
#include "ui/PressedLook.h"

#include <cstdio>

namespace {

const QString kNoLog = QStringLiteral("Check to see if the file time1.dat is in the working directory. If is NOT, a "
                                      "recent back up, maybe in C:\\WINDOWS");
const QString kPrinterFailed = QStringLiteral("Check to see if your printer is online, and has paper and try again.");

} // namespace

PrintTimeLog::PrintTimeLog(Services& services, ClickablePicture* icon, QPlainTextEdit* box)
    : m_services(services), m_icon(icon), m_box(box) {}

void PrintTimeLog::run(ConsoleAction::From from) {
    // The text printed is the one put into the box, not read back from it: the box
    // would give no-break spaces back as plain ones.
    QString text;
    if (from == ConsoleAction::From::Menu) {
        playCue(m_services.sound, ConsoleAction::kClickCue);
        if (!ViewTimeLog::load(m_box, &text)) {
            tell(kNoLog);
            return;
        }
        BusyPointer::busy();
        if (!print(text))
            tell(kPrinterFailed);
        BusyPointer::arrow();
        return;
    }

    // The print icon has a border of its own: pressed, it loses it, and every way out
    // gives it back, so the icon always looks as it did.
    IconPress press(m_icon, m_services.sound, ClickablePicture::Border::Single);
    if (!ViewTimeLog::load(m_box, &text)) {
        BusyPointer::arrow();
        playCue(m_services.sound, ConsoleAction::kClickCue);
        tell(kNoLog);
        return;
    }
    if (!print(text))
        tell(kPrinterFailed);
}

// The box says what to check, the same for every failure; the reason itself goes to
// standard error for whoever looks after the printer.
bool PrintTimeLog::print(const QString& text) {
    QString reason;
    if (m_services.printer.printText(text, &reason))
        return true;
    std::fprintf(stderr, "quorvel: printing failed: %s\n", qPrintable(reason));
    return false;
}

void PrintTimeLog::tell(const QString& text) {
    m_services.dialogs.message(text, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
}

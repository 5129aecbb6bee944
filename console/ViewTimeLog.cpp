#include "console/ViewTimeLog.h"

#include "core/AppName.h"
#include "core/Module1.h"
#include "core/TimeLogFile.h"
#include "ui/BusyPointer.h"
#include "ui/PressedLook.h"

#include <QPlainTextEdit>

#include <optional>

namespace {

const QString kCannotRead = QStringLiteral(
    "An unknown error occured! Looking for a file called TIME1.DAT In modual View Time Records It is either missing or "
    "corrupt. Look in the Quorvel directory for TIME1.BAK and rename it to TIME1.DAT or you can create a new TIME1.DAT "
    "file by clicking on Delete Records. ");
constexpr double kShownPause = 0.05;

} // namespace

ViewTimeLog::ViewTimeLog(Services& services, ClickablePicture* icon, QPlainTextEdit* box)
    : m_services(services), m_icon(icon), m_box(box) {}

bool ViewTimeLog::load(QPlainTextEdit* box, QString* shown) {
    QString text;
    if (!TimeLogFile::readDisplayText(&text))
        return false;
    // One call with the whole text: years of punches go in at once, not line by line.
    // It also puts the caret and both scroll bars back at the start.
    box->setPlainText(text);
    if (shown)
        *shown = std::move(text);
    return true;
}

void ViewTimeLog::run(ConsoleAction::From from) {
    std::optional<IconPress> press;
    if (from == ConsoleAction::From::Icon)
        press.emplace(m_icon, m_services.sound);
    else
        BusyPointer::busy(); // a long log takes a moment
    const bool loaded = load(m_box);
    if (!press)
        BusyPointer::arrow();
    if (!loaded)
        m_services.dialogs.message(kCannotRead, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
    else if (press)
        Pause(kShownPause);
}

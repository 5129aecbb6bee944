#include "console/ClearTimeLog.h"

#include "core/AppName.h"
#include "core/CardRoster.h"
#include "core/Module1.h"
#include "core/TimeLog.h"
#include "core/TimeLogFile.h"
#include "ui/BusyPointer.h"
#include "ui/PressedLook.h"

#include <QPlainTextEdit>

#include <optional>

namespace {

const QString kQuestion =
    QStringLiteral("You are about to delete the ENTIRE time records .") + QStringLiteral(" Is this correct?");
const QString kBackingUp = QStringLiteral("I will make a back up of the Time Clock Records, called TIME1.BAK .");
const QString kDone = QStringLiteral("Deleted Old Time Clock Records and created a new one");
const QString kDamaged =
    QStringLiteral("Time records have been damaged or deleted.. Not backing one up, but re-creating one.");
constexpr int kMenuIndent = 26;
constexpr int kIconIndent = 1;

} // namespace

ClearTimeLog::ClearTimeLog(Services& services, ClickablePicture* icon, QPlainTextEdit* box)
    : m_services(services), m_icon(icon), m_box(box) {}

void ClearTimeLog::run(ConsoleAction::From from) {
    // The fresh log is dated by the click, however long the boxes stay up.
    const QDate started = m_services.clock.currentDate();
    const bool fromIcon = from == ConsoleAction::From::Icon;
    std::optional<IconPress> press;
    if (fromIcon)
        press.emplace(m_icon, m_services.sound);
    else
        playCue(m_services.sound, ConsoleAction::kClickCue);

    if (m_services.dialogs.message(kQuestion, Buttons::YesNo, BoxIcon::Stop, Answer::No, kAppName) != Answer::Yes)
        return;
    tell(kBackingUp);
    if (!fromIcon)
        BusyPointer::busy();
    // The old backup is replaced only by a whole copy, and only then is the log replaced,
    // in one step, by the fresh one: a crash at any moment leaves every punch on the disk
    // and a log to punch into.
    const QString header = TimeLogFile::normalHeader(started);
    if (!TimeLogFile::backUp() || !TimeLogFile::startFresh(header)) {
        recreate(from);
        return;
    }
    // The saved flags agree with the fresh log: the clock must take a punch whose save
    // is lost as following this mark. A failed write is not worth a box: the next flag
    // save marks the log anew, and until then the clock settles nothing at its start.
    saveTimeLogMark(m_services.settings);
    tell(kDone);
    m_box->setPlainText(header + QStringLiteral("\r\n"));
    m_box->repaint();
    BusyPointer::arrow();
}

// Leaves the text box as it was and makes no backup.
void ClearTimeLog::recreate(ConsoleAction::From from) {
    tell(kDamaged);
    const int indent = from == ConsoleAction::From::Icon ? kIconIndent : kMenuIndent;
    const QString header = TimeLogFile::failureHeader(m_services.clock.currentDate(), indent);
    QString error;
    if (!TimeLogFile::writeHeader(header, &error))
        m_services.dialogs.message(
            QStringLiteral("The time log %1 could not be re-created (%2).").arg(kTimeLogName, error), Buttons::Ok,
            BoxIcon::Stop, Answer::Ok, kAppName);
    BusyPointer::arrow();
}

void ClearTimeLog::tell(const QString& text) {
    m_services.dialogs.message(text, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
}

#include "console/AddEmployee.h"

#include "core/AppName.h"
#include "core/CardRoster.h"
#include "core/RosterWriter.h"
#include "ui/PressedLook.h"

namespace {

const QString kPrompt = QStringLiteral("Please type in a FIRST name only for the time card.");
const QString kAllFull =
    QStringLiteral("All card slots are full! Please contact the person who set up this time clock for help.");

} // namespace

AddEmployee::AddEmployee(Services& services, ClickablePicture* icon) : m_services(services), m_icon(icon) {}

void AddEmployee::run() {
    IconPress press(m_icon, m_services.sound);
    // Taken exactly as typed: spaces and all. Only nothing at all (or Cancel) adds no one.
    const QString name = m_services.dialogs.prompt(kPrompt, QString(), QString());
    if (name.isEmpty())
        return;
    const int card = RosterWriter::firstFreeCard();
    if (card == 0) {
        m_services.dialogs.message(kAllFull, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
        return;
    }
    // The card's on-clock flag is left alone: a deletion already set it to "0".
    QString error;
    if (!RosterWriter::writeName(card, name, &error))
        m_services.dialogs.message(QStringLiteral("%1 could not be written (%2). The employee was not added.")
                                       .arg(rosterFileName(card), error),
                                   Buttons::Ok, BoxIcon::Stop, Answer::Ok, kAppName);
}

#include "console/DeleteEmployee.h"

#include "core/AppName.h"
#include "core/CardRoster.h"
#include "core/RosterWriter.h"
#include "ui/PressedLook.h"

#include <optional>

namespace {

const QString kPrompt = QStringLiteral("Please type in the NUMBER of the card  of the employee.");
const QString kChoseNo = QStringLiteral("You chose No. Please select another. ");
const QString kNoRecord = QStringLiteral(" Sorry, that record does not seem to exist! Please try another.");
const QString kOneToTen = QStringLiteral("Must be 1 - 10 Please.");
const QString kFlagSection = QStringLiteral("Employees"); // where saveClockFlags keeps them

// Only the ten plain texts name a card: " 3", "03" or "3 " name none.
int cardNamed(const QString& answer) {
    for (int n = 1; n <= CardRoster::kCards; ++n)
        if (answer == QString::number(n))
            return n;
    return 0;
}

} // namespace

DeleteEmployee::DeleteEmployee(Services& services, CardRoster& roster, ClickablePicture* icon)
    : m_services(services), m_roster(roster), m_icon(icon) {}

void DeleteEmployee::run(ConsoleAction::From from) {
    const bool fromIcon = from == ConsoleAction::From::Icon;
    std::optional<IconPress> press;
    if (fromIcon)
        press.emplace(m_icon, m_services.sound);

    const QString answer = m_services.dialogs.prompt(kPrompt, kAppName, QString());
    if (fromIcon && answer.isEmpty())
        return;
    if (!fromIcon && answer == QLatin1String(" ")) {
        tell(kOneToTen);
        return;
    }
    const int card = cardNamed(answer);
    if (card == 0) {
        tell(kNoRecord);
        return;
    }
    // Asked before the file is looked at: an empty card is confirmed, then not found.
    const QString question =
        QStringLiteral("You are about to delete Card user Number %1.").arg(card) + QStringLiteral(" Is this correct?");
    if (m_services.dialogs.message(question, Buttons::YesNo, BoxIcon::Stop, Answer::No, kAppName) != Answer::Yes) {
        tell(kChoseNo);
        return;
    }
    if (!RosterWriter::removeCard(card)) {
        tell(kNoRecord);
        return;
    }
    // Whoever gets the card next starts off the clock, whatever the one before forgot.
    // In memory too: the next save from memory (a stop signal) would put the old flag back.
    m_roster.card(card).onClock = QStringLiteral("0");
    QString error;
    if (!m_services.settings.writeSetting(kAppName, kFlagSection, clockFlagKey(card), QStringLiteral("0"), &error))
        m_services.dialogs.message(QStringLiteral("Card %1 is free now, but its on-clock flag could not be set to 0 in "
                                                  "%2 (%3): the next employee put on it may start on the clock.")
                                       .arg(QString::number(card), m_services.settings.location(kAppName), error),
                                   Buttons::Ok, BoxIcon::Stop, Answer::Ok, kAppName);
}

void DeleteEmployee::tell(const QString& text) {
    m_services.dialogs.message(text, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
}

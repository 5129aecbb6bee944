#include "clock/CardPunch.h"

#include "clock/CardLayout.h"
#include "core/AppName.h"
#include "core/CardRoster.h"
#include "core/Module1.h"
#include "core/Services.h"
#include "core/TimeLog.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicLabel.h"
#include "ui/Twips.h"

namespace {

const QColor kGreen = CardLayout::kOffClock;
const QColor kRed = CardLayout::kOnClock;
const QString kPunchCue = QStringLiteral("cuckoo.wav");
constexpr double kStepPause = 0.1;

const QString kPunchFlagsNotSaved =
    QStringLiteral("The punch is recorded in time1.dat, but the on-clock flags could not be saved in the settings "
                   "file %1 (%2). The next start of the clock may show cards in the wrong colour.");
const QString kPunchNotRecorded = QStringLiteral("The punch was not recorded: the file time1.dat could not be "
                                                 "written (%1). Please tell the manager, then punch again.");

} // namespace

CardPunch::CardPunch(Services& services, CardRoster& roster, Window window)
    : m_services(services), m_roster(roster), m_window(std::move(window)) {}

void CardPunch::run(int card, Options options) {
    using namespace CardLayout;
    CardRecord& record = m_roster.card(card);
    if (!record.inUse || m_window.ending())
        return;
    // Stops at the next step once the window has closed or the program is ending, so
    // the log and the flags on disk never disagree.
    const quint64 opening = m_window.closings();
    const auto interrupted = [this, opening] { return m_window.ending() || m_window.closings() != opening; };
    ClassicLabel* label = m_window.cards[card - 1];
    ClassicLabel* Label15 = m_window.reminder;
    const auto& path = kPunchPath[card - 1];
    // The pauses between the moves paint them; only the arrival at the slot is painted at
    // once, because the cue that follows blocks painting.
    const auto moveTo = [label](const Point& at) { Twips::move(label, at.left, at.top); };

    BusyPointer::busy();
    if (options.tallEveryCard || card <= 3)
        Twips::resize(label, kCardWidth, kPunchHeight);
    QRect lastLeg;
    for (int i = 0; i < kWaypoints / 2; ++i) {
        lastLeg = label->geometry();
        moveTo(path[i]);
        if (i < kWaypoints / 2 - 1) {
            Pause(kStepPause);
            if (interrupted())
                return;
        }
    }
    m_window.face->repaint(lastLeg | label->geometry());

    playCue(m_services.sound, kPunchCue);

    // The direction follows the colour found now: a punch of the same card that ran
    // during one of our pauses has already turned it.
    const QColor colourBefore = label->textColour();
    const QString flagBefore = record.onClock;
    const bool reminderBefore = !Label15->isHidden();
    const bool clockingIn = colourBefore == kGreen;
    if (clockingIn) {
        label->setTextColour(kRed);
        Label15->show();
        record.onClock = QStringLiteral("1");
    } else {
        label->setTextColour(kGreen);
        record.onClock = QStringLiteral("0");
    }
    QString error;
    if (!appendPunchLine(m_services.clock, record.name, clockingIn, &error)) {
        // Nothing on screen may claim a punch the log does not hold.
        label->setTextColour(colourBefore);
        record.onClock = flagBefore;
        Label15->setVisible(reminderBefore);
        BusyPointer::arrow();
        m_services.dialogs.message(kPunchNotRecorded.arg(error), Buttons::Ok, BoxIcon::Stop, Answer::Ok);
        if (interrupted())
            return;
        BusyPointer::busy();
    } else {
        if (m_window.turned)
            m_window.turned(card);
        // The line is on the disk: the flags follow at once, so a crash or a power cut
        // from here on still restarts with every card as the log says.
        QString saveError;
        if (!saveClockFlags(m_services.settings, m_roster, &saveError)) {
            BusyPointer::arrow();
            m_services.dialogs.message(kPunchFlagsNotSaved.arg(m_services.settings.location(kAppName), saveError),
                                       Buttons::Ok, BoxIcon::Stop, Answer::Ok);
            if (interrupted())
                return;
            BusyPointer::busy();
        }
    }

    for (int i = kWaypoints / 2; i < kWaypoints; ++i) {
        moveTo(path[i]);
        if (i < kWaypoints - 1) {
            Pause(kStepPause);
            if (interrupted())
                return;
        }
    }
    BusyPointer::arrow();
}

/*
 * Asks for one line of text and acts on it in two passes: first as the number of a card in use,
 * which is punched through a hook after a confirmation, then as one of a fixed set of special
 * texts, which get a reply and in one case a short animation. The punch itself is left to the main
 * window. The animation waits between its steps, so it asks after each wait whether the program is
 * ending and gives up if so.
 */
#include "clock/ManualPunch.h"

#include "core/AppName.h"
#include "core/Module1.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

const QString kNumberPrompt =
    QStringLiteral("Please type in the NUMBER ( 1- 10 ) of the card  of the employee that you wish to punch in.");
const QString kEmptyAnswer = QStringLiteral("Must be 1 - 10 Please.");
const QString kChoseNo = QStringLiteral("You chose No. Please select another. ");

// A typed text that equals one of `texts` (exactly, case significant) gets `reply`.
struct SpecialName {
    QStringList texts;
    QString reply;
    // When set, the animation starts after the reply box has been closed.
    bool flashes;
};

// Tested in this order; the first row that matches answers.
const std::array<SpecialName, 9>& specialNames() {
    // Built on the first call and kept from then on, so the returned reference stays valid. The
    // array size is fixed at nine: a tenth row needs the number raised in both places.
    static const std::array<SpecialName, 9> rows{{
        {{QStringLiteral("Vek"), QStringLiteral("vek")},
         QStringLiteral("Congrads!!! You have found it! Good for you!!! You have won a trip to NotreDame at your OWN "
                        "expense! Have a good time!"),
         true},
        {{QStringLiteral("Dovrel"), QStringLiteral("dovrel")}, QStringLiteral("Better luck next time!"), false},
        {{QStringLiteral("Microsoft")}, QStringLiteral("Trying to punch out Microsoft?? Don't blame ya!"), false},
        {{QStringLiteral("Brakel"), QStringLiteral("brakel")},
         QStringLiteral("Give 'ole Brakel a piece of your mind for me, will ya?"),
         false},
        {{QStringLiteral("Harnet"), QStringLiteral("harnet")},
         QStringLiteral("Are we playing hide the Harnet, now?  Hehehehehehe.... "),
         false},
        {{QStringLiteral("Velsa"), QStringLiteral("velsa"), QStringLiteral("Orna"), QStringLiteral("orna")},
         QStringLiteral("Is SHE still on the payroll? I thought she quit to have her 2nd child?  Hehehehehehe.... "),
         false},
        {{QStringLiteral("Kurlo"), QStringLiteral("kurlo"), QStringLiteral("Tazmin"), QStringLiteral("tazmin")},
         QStringLiteral("Is HE in today? I thought he was on another 3 day drunk??  Hehehehehehe.... "),
         false},
        {{QStringLiteral("Ulm"), QStringLiteral("ulm"), QStringLiteral("Pek"), QStringLiteral("pek")},
         QStringLiteral("Now there is a good man! He is due a promotion!  Hahahahahaha.... "),
         false},
        {{QStringLiteral("Quessa"), QStringLiteral("quessa"), QStringLiteral("Lorvin"), QStringLiteral("lorvin")},
         QStringLiteral("Does she still wear those short dresses to work?"),
         false},
    }};
    return rows;
}

// One cycle holds five pauses, so the whole animation makes 3 * 5 = 15 of them, 4.5 in the unit
// that Pause takes.
constexpr int kFlashCycles = 3;
constexpr double kFlashStep = 0.3;

} // namespace

// The dialogs and the roster are held by reference and must outlive this object. The pictures need
// not, as they are held by guarded pointers.
ManualPunch::ManualPunch(Dialogs& dialogs, const CardRoster& roster, QWidget* hid_vek, QWidget* hid_vek2, Hooks hooks)
    : m_dialogs(dialogs), m_roster(roster), m_hidVek(hid_vek), m_hidVek2(hid_vek2), m_hooks(std::move(hooks)) {}

void ManualPunch::run() {
    // Taken exactly as typed: " 3", "03" or "VEK" are not what the user meant to match.
    const QString answer = m_dialogs.prompt(kNumberPrompt, kAppName, QString());
    if (answer.isEmpty()) {
        m_dialogs.message(kEmptyAnswer, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
        return;
    }

    // A card that is not in use is passed over before any question is asked. Its number, like "11"
    // or any unknown text, then matches nothing further down and the command ends without a
    // message.
    for (int n = 1; n <= CardRoster::kCards; ++n) {
        if (answer != QString::number(n) || !m_roster.card(n).inUse)
            continue;
        const QString question =
            QStringLiteral("You are about to punch Card user Number %1.").arg(n) + QStringLiteral(" Is this correct?");
        if (m_dialogs.message(question, Buttons::YesNo, BoxIcon::Question, Answer::No, kAppName) == Answer::Yes) {
            // Calling an empty std::function throws, so a missing hook makes the confirmed punch
            // do nothing.
            if (m_hooks.punch)
                m_hooks.punch(n);
            return;
        }
        // No: the number is not asked for again; the remaining tests cannot match a number.
        m_dialogs.message(kChoseNo, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
    }

    for (const SpecialName& row : specialNames()) {
        if (!row.texts.contains(answer))
            continue;
        m_dialogs.message(row.reply, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
        if (row.flashes)
            flash();
        return;
    }
}

// One cycle shows the first picture, the second, the first again, neither, then the second. No
// pause follows the last step, so the next cycle swaps straight back to the first picture. Each
// pause can end the run, and flashPause() has then already hidden both pictures, which is why a
// plain return is enough here.
void ManualPunch::flash() {
    for (int cycle = 0; cycle < kFlashCycles; ++cycle) {
        setShown(m_hidVek, true);
        if (!flashPause())
            return;
        setShown(m_hidVek, false);
        setShown(m_hidVek2, true);
        if (!flashPause())
            return;
        setShown(m_hidVek2, false);
        setShown(m_hidVek, true);
        if (!flashPause())
            return;
        setShown(m_hidVek, false);
        if (!flashPause())
            return;
        setShown(m_hidVek2, true);
        if (!flashPause())
            return;
        setShown(m_hidVek2, false);
    }
}

bool ManualPunch::flashPause() {
    Pause(kFlashStep);
    // Asked after the pause, not before, because the ending can begin while the pause is running.
    // Without a hook the animation runs to its end.
    if (m_hooks.cancelled && m_hooks.cancelled()) {
        // The program is ending: leave nothing on the window.
        setShown(m_hidVek, false);
        setShown(m_hidVek2, false);
        return false;
    }
    return true;
}

// The guarded pointer turns null when its widget is destroyed, which can happen during a pause.
// Testing it at each use, not once at the start, keeps a later step from touching a deleted
// picture.
void ManualPunch::setShown(const QPointer<QWidget>& picture, bool shown) {
    if (picture)
        picture->setVisible(shown);
}

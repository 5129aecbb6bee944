#include "core/CardRoster.h"

#include "core/AppName.h"
#include "core/LastPunch.h"
#include "core/RosterFile.h"
#include "core/SettingsStore.h"

namespace {

const QString kFlagSection = QStringLiteral("Employees");

} // namespace

CardRoster::CardRoster() {
    for (int n = 1; n <= kCards; ++n)
        m_cards[n - 1].number = n;
}

// at() rather than [] so a wrong card number stops the program instead of corrupting memory.
CardRecord& CardRoster::card(int n) {
    Q_ASSERT(n >= 1 && n <= kCards);
    return m_cards.at(n - 1);
}

const CardRecord& CardRoster::card(int n) const {
    Q_ASSERT(n >= 1 && n <= kCards);
    return m_cards.at(n - 1);
}

QString clockFlagKey(int card) {
    return QStringLiteral("Employee_") + QString::number(card);
}

QString rosterFileName(int card) {
    return QStringLiteral("Emplee") + QString::number(card) + QStringLiteral(".dat");
}

void loadClockFlags(SettingsStore& store, CardRoster& roster) {
    for (int n = 1; n <= CardRoster::kCards; ++n)
        roster.card(n).onClock = store.readSetting(kAppName, kFlagSection, clockFlagKey(n), QStringLiteral("0"));
}

bool saveClockFlags(SettingsStore& store, const CardRoster& roster, QString* error) {
    // One write of all ten: a crash or a full disk never leaves half the cards saved.
    SettingsStore::Entries flags;
    for (int n = 1; n <= CardRoster::kCards; ++n)
        flags.append({clockFlagKey(n), roster.card(n).onClock});
    // The flags agree with the log as it is now: a later start takes only what follows.
    flags.append({kTimeLogMarkKey, timeLogMark()});
    return store.writeSettings(kAppName, kFlagSection, flags, error);
}

RosterFaces loadRoster(CardRoster& roster) {
    RosterFaces faces;
    for (int n = 1; n <= CardRoster::kCards; ++n) {
        CardRecord& card = roster.card(n);
        CardFace& face = faces.cards[n - 1];
        const RosterFile::Result file = RosterFile::read(rosterFileName(n));
        if (!file.readable) {
            // Missing or unreadable: a free card. Its flag stays in memory as it is.
            face.caption = QStringLiteral("Card ") + QString::number(n);
            face.tint = CardTint::Default;
            card.name.clear();
            card.inUse = false;
            continue;
        }
        // The last field is the name; a file with no field at all leaves a blank, free card.
        face.caption = file.fields.isEmpty() ? QString() : file.fields.last();
        face.tint = CardTint::Green;
        card.name = face.caption;
        card.inUse = !file.fields.isEmpty();
        // Only a card that carries someone can be on the clock: a stale "1" on an emptied
        // card must not turn it red or raise the reminder.
        if (card.inUse && card.onClock == QLatin1String("1")) {
            face.tint = CardTint::Red;
            faces.showReminder = true;
        }
    }
    return faces;
}

bool settleUnsavedPunches(SettingsStore& store, CardRoster& roster, RosterFaces& faces) {
    const SettingRead mark = store.read(kAppName, kFlagSection, kTimeLogMarkKey, QString());
    if (mark.failed())
        return false;
    QString from = mark.value;
    if (from.isEmpty()) {
        // A store that never took a flag save knows no punch: every one in the log is
        // unsaved. One with flags but no mark was saved before marks were kept: how much
        // of the log it saw is unknown, so nothing is taken.
        const QString none = QStringLiteral("<none>");
        for (int n = 1; n <= CardRoster::kCards; ++n) {
            const SettingRead flag = store.read(kAppName, kFlagSection, clockFlagKey(n), none);
            if (flag.failed() || flag.value != none)
                return false;
        }
        from = emptyTimeLogMark();
    }
    const std::optional<QList<LastPunch>> punches = punchesAfterMark(from);
    if (!punches)
        return false;
    bool taken = false;
    for (const LastPunch& punch : *punches) {
        int match = 0;
        for (int n = 1; n <= CardRoster::kCards && match >= 0; ++n) {
            const CardRecord& card = roster.card(n);
            if (card.inUse && card.name == punch.name)
                match = match ? -1 : n; // two cards with one name: the log cannot say which
        }
        if (match <= 0)
            continue;
        roster.card(match).onClock = punch.clockedIn ? QStringLiteral("1") : QStringLiteral("0");
        faces.cards[match - 1].tint = punch.clockedIn ? CardTint::Red : CardTint::Green;
        taken = true;
    }
    faces.showReminder = false;
    for (const CardFace& face : faces.cards)
        faces.showReminder = faces.showReminder || face.tint == CardTint::Red;
    return taken;
}

bool saveTimeLogMark(SettingsStore& store, QString* error) {
    return store.writeSetting(kAppName, kFlagSection, kTimeLogMarkKey, timeLogMark(), error);
}

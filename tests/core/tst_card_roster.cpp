/*
 * Checks how ten time cards are filled from the clock flags in a settings store, the name files
 * and the punch log, all under the current directory. Most tests follow the program's start:
 * loadClockFlags() puts the stored texts into a CardRoster, loadRoster() adds names and returns
 * the faces to draw, and settleUnsavedPunches() then applies punches logged after the last save.
 * saveClockFlags() closes the circle by storing the flags with a mark of the log. The flags must
 * be loaded before the roster, since the tints depend on them. Files are shared state, so init()
 * clears them between tests.
 */
#include "core/AppName.h"
#include "core/CardRoster.h"
#include "core/LastPunch.h"
#include "core/TimeLog.h"
#include "core/TimeLogFile.h"
#include "tests/support/MemorySettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

// A file (or, with isDirectory, a directory) to put in the working directory.
struct FixtureFile {
    QString name;
    QByteArray bytes;
    bool isDirectory = false;
};
using FixtureFiles = QList<FixtureFile>;
using Flags = QList<std::pair<QString, QString>>;

FixtureFile file(const QString& name, const QByteArray& bytes) {
    return {name, bytes, false};
}

FixtureFile directory(const QString& name) {
    return {name, QByteArray(), true};
}

// The switch has no default branch, so a compiler can warn when a new tint is left out. A value
// outside the enumerators comes out as "?" and then fails the comparison visibly.
QString tintName(CardTint tint) {
    switch (tint) {
    case CardTint::Default:
        return QStringLiteral("default");
    case CardTint::Green:
        return QStringLiteral("green");
    case CardTint::Red:
        return QStringLiteral("red");
    }
    return QStringLiteral("?");
}

// One card as a line of text, so a mismatch shows every aspect of the card at once.
QString describe(const QString& caption, CardTint tint, bool inUse, const QString& name) {
    // The four texts go in through one arg() call, which replaces all places in a single pass.
    // Chained calls would expand a "%1" that happened to stand in a caption or name.
    return QStringLiteral("caption='%1' %2 %3 name='%4'")
        .arg(caption, tintName(tint), inUse ? QStringLiteral("in-use") : QStringLiteral("free"), name);
}

// A card with no usable file shows its number: freeCard(3) gives "caption='Card 3' default free
// name=''".
QString freeCard(int n) {
    return describe(QStringLiteral("Card %1").arg(n), CardTint::Default, false, QString());
}

// On a used card the caption is the name itself, so one argument fills both places.
QString usedCard(const QString& name, CardTint tint) {
    return describe(name, tint, true, name);
}

// A file that exists but yields no name: the caption is empty and the tint green, yet the card
// does not count as in use.
QString blankCard() {
    return describe(QString(), CardTint::Green, false, QString());
}

QStringList allFree() {
    QStringList cards;
    for (int n = 1; n <= 10; ++n)
        cards << freeCard(n);
    return cards;
}

// Takes the list by value, so the caller's list stays as it was and calls can be nested to change
// several cards. n is the card number from 1 to 10; card 10 is element 9.
QStringList with(QStringList cards, int n, const QString& card) {
    cards[n - 1] = card;
    return cards;
}

QStringList describeAll(const CardRoster& roster, const RosterFaces& faces) {
    QStringList cards;
    for (int n = 1; n <= 10; ++n) {
        // Faces are indexed from 0 while roster.card() counts from 1. Mixing the two would pair a
        // face with its neighbour's name.
        const CardFace& face = faces.cards[n - 1];
        cards << describe(face.caption, face.tint, roster.card(n).inUse, roster.card(n).name);
    }
    return cards;
}

// WriteOnly truncates, so an existing file is replaced rather than added to. Empty bytes still
// create the file and return true, because 0 bytes written equals size 0; the zero-byte cases rely
// on that.
bool writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Records every read.
class RecordingSettings : public MemorySettings {
public:
    QStringList reads;

    SettingRead read(const QString& application, const QString& section, const QString& key,
                     const QString& defaultValue) override {
        // Noted before the call is passed on, in call order and with the default included, so a
        // test can check the order of reads and the fallback as well as the keys.
        reads << application + u'/' + section + u'/' + key + u'=' + defaultValue;
        return MemorySettings::read(application, section, key, defaultValue);
    }
};

} // namespace

// The macro specialises a Qt template and has to stand outside the unnamed namespace. Flags needs
// its alias here, because the comma in the full type would split the macro's argument.
Q_DECLARE_METATYPE(FixtureFiles)
Q_DECLARE_METATYPE(Flags)

class TestCardRoster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void namesAndKeys();
    void loadsTheCards_data();
    void loadsTheCards();
    void reloadFreesCardsWhoseFileWentAway();
    void loadClockFlagsReadsTenKeysAndKeepsOddValues();
    void saveClockFlagsWritesTheTextsInMemory();
    void saveClockFlagsIsOneWriteThatFailsWhole();
    void startUpSettlesOnlyWhatTheLastSaveMissed_data();
    void startUpSettlesOnlyWhatTheLastSaveMissed();
    void unreadableStoreSettlesNothing();
};

void TestCardRoster::init() {
    // Every test function starts from an empty working directory.
    QDir cwd;
    // This removes what it finds in the current directory, so the test program must be started in
    // a scratch directory. Qt Test calls init() before each data row too, so rows cannot see each
    // other's files. Hidden entries are not listed and stay.
    for (const QString& entry : cwd.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QFileInfo info(entry);
        if (info.isDir())
            QVERIFY(QDir(entry).removeRecursively());
        else
            QVERIFY(QFile::remove(entry));
    }
}

void TestCardRoster::namesAndKeys() {
    // Two spellings are in use, "Employee_" for keys and "Emplee" for files, and neither pads the
    // number with zeros. Both are names of stored data, so correcting the spelling would lose
    // touch with existing cards.
    QCOMPARE(clockFlagKey(1), QStringLiteral("Employee_1"));
    QCOMPARE(clockFlagKey(10), QStringLiteral("Employee_10"));
    QCOMPARE(rosterFileName(1), QStringLiteral("Emplee1.dat"));
    QCOMPARE(rosterFileName(10), QStringLiteral("Emplee10.dat"));

    const CardRoster roster;
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(roster.card(n).number, n);
        // The flag is kept as text, not as a bool, so that a value other than "0" or "1" can
        // survive a load and a save.
        QCOMPARE(roster.card(n).onClock, QStringLiteral("0"));
        QVERIFY(!roster.card(n).inUse);
    }
}

void TestCardRoster::loadsTheCards_data() {
    QTest::addColumn<FixtureFiles>("files");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<bool>("reminder");

    // In the rows below a red card needs both a name from its file and the flag "1". The reminder
    // is expected exactly where a red card is.
    const CardTint green = CardTint::Green;
    const CardTint red = CardTint::Red;

    QTest::newRow("no files at all") << FixtureFiles{} << Flags{} << allFree() << false;
    QTest::newRow("name as the console writes it") << FixtureFiles{file("Emplee1.dat", "Ann\r\n")} << Flags{}
                                                   << with(allFree(), 1, usedCard("Ann", green)) << false;
    QTest::newRow("zero-byte file") << FixtureFiles{file("Emplee2.dat", "")} << Flags{}
                                    << with(allFree(), 2, blankCard()) << false;
    QTest::newRow("blank lines only") << FixtureFiles{file("Emplee2.dat", "\r\n  \r\n")} << Flags{}
                                      << with(allFree(), 2, blankCard()) << false;
    // The text is split at the comma and the last field is kept without its leading space: "Smith,
    // Ann" becomes "Ann".
    QTest::newRow("comma in name: last field wins") << FixtureFiles{file("Emplee4.dat", "Smith, Ann\r\n")} << Flags{}
                                                    << with(allFree(), 4, usedCard("Ann", green)) << false;
    QTest::newRow("two lines: second wins") << FixtureFiles{file("Emplee5.dat", "Ann\r\nBob\r\n")} << Flags{}
                                            << with(allFree(), 5, usedCard("Bob", green)) << false;
    QTest::newRow("on the clock with a file")
        << FixtureFiles{file("Emplee3.dat", "Cy\r\n")} << Flags{{"Employee_3", "1"}}
        << with(allFree(), 3, usedCard("Cy", red)) << true;
    // The flag alone neither puts the card in use nor raises the reminder; without a name it stays
    // "Card 3".
    QTest::newRow("on the clock without a file") << FixtureFiles{} << Flags{{"Employee_3", "1"}} << allFree() << false;
    QTest::newRow("on the clock with a zero-byte file")
        << FixtureFiles{file("Emplee3.dat", "")} << Flags{{"Employee_3", "1"}} << with(allFree(), 3, blankCard())
        << false;
    // Emplee01.dat and Employee_01 are decoys. If numbers were padded or matched loosely, card 1
    // would show "Zed" instead of staying free.
    QTest::newRow("card 10 owns Emplee10.dat and Employee_10")
        << FixtureFiles{file("Emplee10.dat", "Dee\r\n"), file("Emplee01.dat", "Zed\r\n")}
        << Flags{{"Employee_10", "1"}, {"Employee_01", "1"}} << with(allFree(), 10, usedCard("Dee", red)) << true;
    QTest::newRow("one flag red among others")
        << FixtureFiles{file("Emplee1.dat", "Ann\r\n"), file("Emplee2.dat", "Bob\r\n")}
        << Flags{{"Employee_1", "0"}, {"Employee_2", "1"}}
        << with(with(allFree(), 1, usedCard("Ann", green)), 2, usedCard("Bob", red)) << true;
    // A path that cannot be read as a file leaves its card free, even with the flag "1", and must
    // not stop the loop: card 5 after it is still loaded.
    QTest::newRow("roster path is a directory")
        << FixtureFiles{file("Emplee1.dat", "Ann\r\n"), directory("Emplee4.dat"), file("Emplee5.dat", "Eve\r\n")}
        << Flags{{"Employee_4", "1"}} << with(with(allFree(), 1, usedCard("Ann", green)), 5, usedCard("Eve", green))
        << false;
    // The single byte E9 has to come out as é. Read as UTF-8 it would be an invalid sequence.
    QTest::newRow("Windows-1252 name") << FixtureFiles{file("Emplee6.dat", "Ren\xE9\r\n")} << Flags{}
                                       << with(allFree(), 6, usedCard(u"René"_qs, green)) << false;
}

void TestCardRoster::loadsTheCards() {
    QFETCH(FixtureFiles, files);
    QFETCH(Flags, flags);
    QFETCH(QStringList, cards);
    QFETCH(bool, reminder);

    for (const FixtureFile& f : files) {
        if (f.isDirectory)
            QVERIFY(QDir().mkdir(f.name));
        else
            QVERIFY(writeFile(f.name, f.bytes));
    }
    MemorySettings settings;
    for (const auto& [key, value] : flags)
        settings.set(QStringLiteral("Employees"), key, value);

    CardRoster roster;
    // The flags go in first because loadRoster() picks green or red from onClock. The other way
    // round, a card on the clock would be drawn green.
    loadClockFlags(settings, roster);
    const RosterFaces faces = loadRoster(roster);

    QCOMPARE(describeAll(roster, faces), cards);
    QCOMPARE(faces.showReminder, reminder);
    // Loading the roster never touches the flags: a free card keeps its "1" for the next save.
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(roster.card(n).onClock, settings.readSetting(kAppName, "Employees", clockFlagKey(n), "0"));
}

void TestCardRoster::reloadFreesCardsWhoseFileWentAway() {
    // The cards outlive the main window; opening it again must not keep names from last time.
    QVERIFY(writeFile(QStringLiteral("Emplee1.dat"), "Ann\r\n"));
    QVERIFY(writeFile(QStringLiteral("Emplee2.dat"), "Bob\r\n"));
    CardRoster roster;
    roster.card(1).onClock = QStringLiteral("1");
    roster.card(2).onClock = QStringLiteral("1");
    RosterFaces faces = loadRoster(roster);
    QVERIFY(faces.showReminder);
    QVERIFY(roster.card(1).inUse && roster.card(2).inUse);

    // The two cards lose their names in different ways: card 1 has no file any more and goes back
    // to "Card 1", while card 2 has an empty file and becomes blank.
    QVERIFY(QFile::remove(QStringLiteral("Emplee1.dat")));
    QVERIFY(writeFile(QStringLiteral("Emplee2.dat"), ""));
    faces = loadRoster(roster);

    QCOMPARE(describeAll(roster, faces), with(allFree(), 2, blankCard()));
    QVERIFY(!faces.showReminder);
    // The flags outlive the names. Both cards still hold "1", although no card is in use and the
    // reminder is off.
    QCOMPARE(roster.card(1).onClock, QStringLiteral("1"));
    QCOMPARE(roster.card(2).onClock, QStringLiteral("1"));
}

void TestCardRoster::loadClockFlagsReadsTenKeysAndKeepsOddValues() {
    RecordingSettings settings;
    // Odd values on purpose: "2", "yes" and a "1" with a space before it. They must be kept letter
    // for letter, neither trimmed nor turned into "0" or "1".
    settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_2"), QStringLiteral("2"));
    settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_5"), QStringLiteral("yes"));
    settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_7"), QStringLiteral(" 1"));
    settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_10"), QStringLiteral("1"));
    for (int n : {2, 5, 7, 10})
        QVERIFY(writeFile(rosterFileName(n), "Name" + QByteArray::number(n) + "\r\n"));

    CardRoster roster;
    for (int n = 1; n <= 10; ++n)
        roster.card(n).onClock = QStringLiteral("stale"); // must be replaced by what the store says
    loadClockFlags(settings, roster);

    QStringList expectedReads;
    for (int n = 1; n <= 10; ++n)
        expectedReads << QStringLiteral("Quorvel/Employees/Employee_%1=0").arg(n);
    // Exactly ten reads in card order, each with the default "0". The six keys that were not set
    // take that default, which also replaces "stale".
    QCOMPARE(settings.reads, expectedReads);

    QStringList onClock;
    for (int n = 1; n <= 10; ++n)
        onClock << roster.card(n).onClock;
    QCOMPARE(onClock, (QStringList{"0", "2", "0", "0", "yes", "0", " 1", "0", "0", "1"}));

    // Only an exact "1" is on the clock.
    const RosterFaces faces = loadRoster(roster);
    // Faces count from 0, so these are cards 2, 5, 7 and 10. Card 7 holds " 1" and stays green
    // because the comparison does not trim.
    QCOMPARE(faces.cards[1].tint, CardTint::Green);
    QCOMPARE(faces.cards[4].tint, CardTint::Green);
    QCOMPARE(faces.cards[6].tint, CardTint::Green);
    QCOMPARE(faces.cards[9].tint, CardTint::Red);
}

void TestCardRoster::saveClockFlagsWritesTheTextsInMemory() {
    MemorySettings settings;
    CardRoster roster;
    roster.card(1).onClock = QStringLiteral("1");
    roster.card(4).onClock = QStringLiteral("yes"); // read as it was, written back unchanged
    roster.card(10).onClock = QStringLiteral("1");
    // The mark covers the log's length and its last 256 bytes.
    QByteArray log(300, 'a');
    // The last 256 of 300 bytes start at index 44, so the 'b' at 43 is the last byte outside the
    // hashed part. A window one byte too long would take it in and change the digest.
    log[43] = 'b';
    QVERIFY(writeFile(QStringLiteral("time1.dat"), log));

    QVERIFY(saveClockFlags(settings, roster));
    QCOMPARE(settings.saves, 1); // all ten and the mark in one write

    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral("Employees/Employee_%1=%2").arg(n).arg(roster.card(n).onClock);
    // The mark comes after the ten flags, as the length in decimal, a space and the SHA-256 in
    // hex. Order matters here, as the whole list of writes is compared.
    expected << QStringLiteral("Employees/TimeLogMark=300 ") +
                    QString::fromLatin1(QCryptographicHash::hash(log.right(256), QCryptographicHash::Sha256).toHex());
    QCOMPARE(settings.writes, expected);
    QVERIFY(QFile::remove(QStringLiteral("time1.dat")));
    // A missing log is no error: the save succeeds and the mark records length 0. The second save
    // adds to the recorded writes, so only the last entry is checked.
    QVERIFY(saveClockFlags(settings, roster));
    QCOMPARE(
        settings.writes.last(),
        QStringLiteral("Employees/TimeLogMark=0 e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    QCOMPARE(settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_1")), QStringLiteral("1"));
    QCOMPARE(settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_4")), QStringLiteral("yes"));
    QCOMPARE(settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_10")), QStringLiteral("1"));

    // What was saved is what the next start-up reads.
    CardRoster next;
    // A new roster stands for the next process, which has nothing but the store to go by.
    loadClockFlags(settings, next);
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(next.card(n).onClock, roster.card(n).onClock);
}

void TestCardRoster::saveClockFlagsIsOneWriteThatFailsWhole() {
    MemorySettings settings;
    settings.failWrites = true;
    settings.failReason = QStringLiteral("Disk quota exceeded");
    CardRoster roster;
    roster.card(3).onClock = QStringLiteral("1");

    QString error;
    QVERIFY(!saveClockFlags(settings, roster, &error));
    QCOMPARE(error, QStringLiteral("Disk quota exceeded"));
    // The failed attempt is counted too. One attempt shows that the flags are not tried card by
    // card, which could leave some stored and others not.
    QCOMPARE(settings.saves, 1);
    for (int n = 1; n <= 10; ++n)
        QVERIFY(!settings.contains(QStringLiteral("Employees"), clockFlagKey(n)));
}

// What happened to the store and the log before a start, one step after another, on
// cards 1 Ann, 2 Bob, 3 Cy and 4 Dee. "in N"/"out N" punch card N and save the flags;
// "lost in N"/"lost out N" punch without the save (a kill, a failed write); "old store"
// leaves the flags as a program from before the mark would, without one; "backup" copies the log to
// time1.bak, "restore" copies it back; "clear" is the console's clear of the log;
// "delete N" and "add N <name>" are the console's deletion and addition; "filler"
// appends 5 MiB of text that holds no punch line.
class History {
public:
    // Never empty: it is built in place at once, so *store is valid from the start. Being optional
    // lets "old store" put a new store in its place with emplace(), which drops the old mark along
    // with the old flags.
    std::optional<MemorySettings> store{std::in_place};
    CardRoster clock; // the running clock's cards

    // Writes the four name files and loads them, since punch() takes the name for its log line
    // from the clock's cards. The working directory must already be empty.
    History() {
        const QStringList names{"Ann", "Bob", "Cy", "Dee"};
        for (int n = 1; n <= names.size(); ++n)
            add(n, names[n - 1]);
        loadRoster(clock);
    }

    // Plays one step on the files, the store and the clock's cards. False means that a file or
    // store action failed or that the step is unknown, so a typing error in a row fails the test
    // instead of being passed over.
    bool run(const QString& step) {
        const QStringList w = step.split(u' ');
        // The punch is logged before the save, so the mark covers its line. With the order
        // reversed, each saved punch would look unsaved at the next start.
        if (w[0] == QLatin1String("in") || w[0] == QLatin1String("out"))
            return punch(w[1].toInt(), w[0] == QLatin1String("in")) && saveClockFlags(*store, clock);
        // Here the direction is the second word and the card the third. Memory and log move on
        // while the stored flags and mark stay behind, which is the gap that start-up has to
        // settle.
        if (w[0] == QLatin1String("lost"))
            return punch(w[2].toInt(), w[1] == QLatin1String("in"));
        if (step == QLatin1String("old store")) {
            store.emplace();
            for (int n = 1; n <= CardRoster::kCards; ++n)
                store->set(QStringLiteral("Employees"), clockFlagKey(n), clock.card(n).onClock);
            return true;
        }
        if (w[0] == QLatin1String("backup"))
            return copy(kTimeLogName, kTimeLogBackupName);
        if (w[0] == QLatin1String("restore"))
            return copy(kTimeLogBackupName, kTimeLogName);
        // The steps are joined with && so that the log is replaced only after a backup, and marked
        // only once the new one exists. Without the new mark the store would still describe the
        // log that was cleared.
        if (w[0] == QLatin1String("clear"))
            return TimeLogFile::backUp() && TimeLogFile::startFresh(TimeLogFile::normalHeader(QDate(1998, 3, 14))) &&
                   saveTimeLogMark(*store);
        // Only this card's flag is written, and the mark stays as it was. The clock keeps the old
        // name in memory until an "add" step reloads the roster.
        if (w[0] == QLatin1String("delete")) {
            const int n = w[1].toInt();
            clock.card(n).onClock = QStringLiteral("0");
            return QFile::remove(rosterFileName(n)) &&
                   store->writeSetting(kAppName, QStringLiteral("Employees"), clockFlagKey(n), QStringLiteral("0"));
        }
        if (w[0] == QLatin1String("add")) {
            const bool added = add(w[1].toInt(), w[2]);
            // Reloaded so that a later punch logs the new name; the flags in memory are not
            // touched by this.
            loadRoster(clock);
            return added;
        }
        if (w[0] == QLatin1String("filler")) {
            QFile log(kTimeLogName);
            // The line ends after the 5,242,880 filler bytes let the next punch start on a line of
            // its own.
            return log.open(QIODevice::Append) && log.write(QByteArray(5 * 1024 * 1024, 'x') + "\r\n\r\n") > 0;
        }
        return false;
    }

private:
    bool punch(int n, bool in) {
        clock.card(n).onClock = in ? QStringLiteral("1") : QStringLiteral("0");
        // Every punch carries the same time and date, so only its place in the log tells which
        // came first.
        return appendTimeLogEntry(
            punchLineText(clock.card(n).name, in, QStringLiteral("9:05:07 AM"), QStringLiteral("3/14/98")));
    }
    static bool add(int n, const QString& name) { return writeFile(rosterFileName(n), name.toLatin1() + "\r\n"); }
    static bool copy(const QString& from, const QString& to) {
        QFile source(from);
        return source.open(QIODevice::ReadOnly) && writeFile(to, source.readAll());
    }
};

void TestCardRoster::startUpSettlesOnlyWhatTheLastSaveMissed_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("cards"); // cards 1..4 after start-up: 1 on the clock, 0 off
    QTest::addColumn<bool>("taken");    // punches were taken from the log

    QTest::newRow("every punch saved") << QStringList{"in 1", "in 2", "out 1"} << "0100" << false;
    QTest::newRow("the last save lost") << QStringList{"in 1", "lost in 2"} << "1100" << true;
    // Card 1 goes out and in again, so the result depends on taking lines in log order: the last
    // one leaves it at 1.
    QTest::newRow("two saves lost, in order")
        << QStringList{"in 1", "lost out 1", "lost in 2", "lost in 1"} << "1100" << true;
    // The store is empty here, with neither flags nor mark, and the log is taken from its
    // beginning. Compare "no mark in the store" below, where flags without a mark mean that
    // nothing is taken.
    QTest::newRow("never saved: the whole log") << QStringList{"lost in 1", "lost in 3"} << "1010" << true;
    // The mark was taken after two punches, but the restored log holds only the first. Reading it
    // again would put card 1 back on the clock, so the saved "0" has to stand.
    QTest::newRow("an older shorter log put back")
        << QStringList{"in 1", "backup", "out 1", "restore"} << "0000" << false;
    QTest::newRow("the backup put over a cleared log")
        << QStringList{"in 1", "clear", "out 1", "restore"} << "0000" << false;
    // The mark from the clear covers the fresh header, so both later punches count: card 1 goes
    // from the stored 1 to 0 and card 2 from 0 to 1.
    QTest::newRow("clear, then a lost punch")
        << QStringList{"in 1", "clear", "lost out 1", "lost in 2"} << "0100" << true;
    // The old punch of "Ann" lies before the mark. The new card of the same name must not inherit
    // it.
    QTest::newRow("deleted on the clock, the same name added again")
        << QStringList{"in 1", "delete 1", "add 1 Ann"} << "0000" << false;
    QTest::newRow("no mark in the store") << QStringList{"in 1", "old store", "lost out 1"} << "1000" << false;
    // A log line names a person, not a card, so "Bob" could mean card 2 or card 4. That line is
    // passed over, while the one for card 3 after it is still taken.
    QTest::newRow("a name on two cards is skipped")
        << QStringList{"in 1", "add 4 Bob", "lost in 2", "lost in 3"} << "1010" << true;
    // The lost punch lies behind 5 MiB of filler, more than start-up will go through, so card 1
    // keeps its saved flag.
    QTest::newRow("more than a few MiB after the mark")
        << QStringList{"in 1", "filler", "lost out 1"} << "1000" << false;
}

void TestCardRoster::startUpSettlesOnlyWhatTheLastSaveMissed() {
    QFETCH(QStringList, steps);
    QFETCH(QString, cards);
    QFETCH(bool, taken);
    History history;
    for (const QString& step : steps)
        QVERIFY2(history.run(step), qPrintable(step));

    CardRoster roster;
    // Uses a new roster rather than history.clock, because a real start has only the store and the
    // files. Settling comes last, as it needs the names to match log lines and the faces to
    // recolour.
    loadClockFlags(*history.store, roster);
    RosterFaces faces = loadRoster(roster);
    QCOMPARE(settleUnsavedPunches(*history.store, roster, faces), taken);
    QString flags;
    for (int n = 1; n <= 4; ++n) {
        flags += roster.card(n).onClock;
        // Flag, tint and reminder have to agree after settling, also on cards that were not
        // turned. All four cards have names in every row, so the default tint cannot occur.
        QCOMPARE(faces.cards[n - 1].tint, roster.card(n).onClock == u"1" ? CardTint::Red : CardTint::Green);
    }
    QCOMPARE(flags, cards);
    QCOMPARE(faces.showReminder, cards.contains(u'1'));

    // The save that follows marks the log anew: the next start takes nothing twice.
    QVERIFY(saveClockFlags(*history.store, roster));
    QVERIFY(!settleUnsavedPunches(*history.store, roster, faces));
}

// A store that cannot be read knows nothing about the log: no card is turned.
void TestCardRoster::unreadableStoreSettlesNothing() {
    QVERIFY(writeFile(QStringLiteral("Emplee1.dat"), "Ann\r\n"));
    QVERIFY(appendTimeLogEntry(punchLineText("Ann", true, "9:05:07 AM", "3/14/98")));
    MemorySettings store;
    // The log holds a punch that an empty, readable store would have taken, as in the "never
    // saved" row. A failed read must therefore not pass for an empty store.
    store.unreadable = QStringLiteral("Permission denied");
    CardRoster roster;
    RosterFaces faces = loadRoster(roster);
    QVERIFY(!settleUnsavedPunches(store, roster, faces));
    QCOMPARE(roster.card(1).onClock, QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestCardRoster)
#include "tst_card_roster.moc"

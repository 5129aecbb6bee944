#include "core/CardRoster.h"
#include "tests/support/MemorySettings.h"

#include <QDir>
#include <QFile>
#include <QTest>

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
    return QStringLiteral("caption='%1' %2 %3 name='%4'")
        .arg(caption, tintName(tint), inUse ? QStringLiteral("in-use") : QStringLiteral("free"), name);
}

QString freeCard(int n) {
    return describe(QStringLiteral("Card %1").arg(n), CardTint::Default, false, QString());
}

QString usedCard(const QString& name, CardTint tint) {
    return describe(name, tint, true, name);
}

QString blankCard() {
    return describe(QString(), CardTint::Green, false, QString());
}

QStringList allFree() {
    QStringList cards;
    for (int n = 1; n <= 10; ++n)
        cards << freeCard(n);
    return cards;
}

QStringList with(QStringList cards, int n, const QString& card) {
    cards[n - 1] = card;
    return cards;
}

QStringList describeAll(const CardRoster& roster, const RosterFaces& faces) {
    QStringList cards;
    for (int n = 1; n <= 10; ++n) {
        const CardFace& face = faces.cards[n - 1];
        cards << describe(face.caption, face.tint, roster.card(n).inUse, roster.card(n).name);
    }
    return cards;
}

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
        reads << application + u'/' + section + u'/' + key + u'=' + defaultValue;
        return MemorySettings::read(application, section, key, defaultValue);
    }
};

} // namespace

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
    void lastPunchOfTheLogSettlesItsCard_data();
    void lastPunchOfTheLogSettlesItsCard();
    void twoCardsWithTheLastNameAreLeftAlone();
};

void TestCardRoster::init() {
    // Every test function starts from an empty working directory.
    QDir cwd;
    for (const QString& entry : cwd.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QFileInfo info(entry);
        if (info.isDir())
            QVERIFY(QDir(entry).removeRecursively());
        else
            QVERIFY(QFile::remove(entry));
    }
}

void TestCardRoster::namesAndKeys() {
    QCOMPARE(clockFlagKey(1), QStringLiteral("Employee_1"));
    QCOMPARE(clockFlagKey(10), QStringLiteral("Employee_10"));
    QCOMPARE(rosterFileName(1), QStringLiteral("Emplee1.dat"));
    QCOMPARE(rosterFileName(10), QStringLiteral("Emplee10.dat"));

    const CardRoster roster;
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(roster.card(n).number, n);
        QCOMPARE(roster.card(n).onClock, QStringLiteral("0"));
        QVERIFY(!roster.card(n).inUse);
    }
}

void TestCardRoster::loadsTheCards_data() {
    QTest::addColumn<FixtureFiles>("files");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<bool>("reminder");

    const CardTint green = CardTint::Green;
    const CardTint red = CardTint::Red;

    QTest::newRow("no files at all") << FixtureFiles{} << Flags{} << allFree() << false;
    QTest::newRow("name as the console writes it") << FixtureFiles{file("Emplee1.dat", "Ann\r\n")} << Flags{}
                                                   << with(allFree(), 1, usedCard("Ann", green)) << false;
    QTest::newRow("zero-byte file") << FixtureFiles{file("Emplee2.dat", "")} << Flags{}
                                    << with(allFree(), 2, blankCard()) << false;
    QTest::newRow("blank lines only") << FixtureFiles{file("Emplee2.dat", "\r\n  \r\n")} << Flags{}
                                      << with(allFree(), 2, blankCard()) << false;
    QTest::newRow("comma in name: last field wins") << FixtureFiles{file("Emplee4.dat", "Smith, Ann\r\n")} << Flags{}
                                                    << with(allFree(), 4, usedCard("Ann", green)) << false;
    QTest::newRow("two lines: second wins") << FixtureFiles{file("Emplee5.dat", "Ann\r\nBob\r\n")} << Flags{}
                                            << with(allFree(), 5, usedCard("Bob", green)) << false;
    QTest::newRow("on the clock with a file")
        << FixtureFiles{file("Emplee3.dat", "Cy\r\n")} << Flags{{"Employee_3", "1"}}
        << with(allFree(), 3, usedCard("Cy", red)) << true;
    QTest::newRow("on the clock without a file") << FixtureFiles{} << Flags{{"Employee_3", "1"}} << allFree() << false;
    QTest::newRow("on the clock with a zero-byte file")
        << FixtureFiles{file("Emplee3.dat", "")} << Flags{{"Employee_3", "1"}} << with(allFree(), 3, blankCard())
        << false;
    QTest::newRow("card 10 owns Emplee10.dat and Employee_10")
        << FixtureFiles{file("Emplee10.dat", "Dee\r\n"), file("Emplee01.dat", "Zed\r\n")}
        << Flags{{"Employee_10", "1"}, {"Employee_01", "1"}} << with(allFree(), 10, usedCard("Dee", red)) << true;
    QTest::newRow("one flag red among others")
        << FixtureFiles{file("Emplee1.dat", "Ann\r\n"), file("Emplee2.dat", "Bob\r\n")}
        << Flags{{"Employee_1", "0"}, {"Employee_2", "1"}}
        << with(with(allFree(), 1, usedCard("Ann", green)), 2, usedCard("Bob", red)) << true;
    QTest::newRow("roster path is a directory")
        << FixtureFiles{file("Emplee1.dat", "Ann\r\n"), directory("Emplee4.dat"), file("Emplee5.dat", "Eve\r\n")}
        << Flags{{"Employee_4", "1"}} << with(with(allFree(), 1, usedCard("Ann", green)), 5, usedCard("Eve", green))
        << false;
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

    QVERIFY(QFile::remove(QStringLiteral("Emplee1.dat")));
    QVERIFY(writeFile(QStringLiteral("Emplee2.dat"), ""));
    faces = loadRoster(roster);

    QCOMPARE(describeAll(roster, faces), with(allFree(), 2, blankCard()));
    QVERIFY(!faces.showReminder);
    QCOMPARE(roster.card(1).onClock, QStringLiteral("1"));
    QCOMPARE(roster.card(2).onClock, QStringLiteral("1"));
}

void TestCardRoster::loadClockFlagsReadsTenKeysAndKeepsOddValues() {
    RecordingSettings settings;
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
    QCOMPARE(settings.reads, expectedReads);

    QStringList onClock;
    for (int n = 1; n <= 10; ++n)
        onClock << roster.card(n).onClock;
    QCOMPARE(onClock, (QStringList{"0", "2", "0", "0", "yes", "0", " 1", "0", "0", "1"}));

    // Only an exact "1" is on the clock.
    const RosterFaces faces = loadRoster(roster);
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

    QVERIFY(saveClockFlags(settings, roster));
    QCOMPARE(settings.saves, 1); // all ten in one write

    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral("Employees/Employee_%1=%2").arg(n).arg(roster.card(n).onClock);
    QCOMPARE(settings.writes, expected);
    QCOMPARE(settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_1")), QStringLiteral("1"));
    QCOMPARE(settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_4")), QStringLiteral("yes"));
    QCOMPARE(settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_10")), QStringLiteral("1"));

    // What was saved is what the next start-up reads.
    CardRoster next;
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
    QCOMPARE(settings.saves, 1);
    for (int n = 1; n <= 10; ++n)
        QVERIFY(!settings.contains(QStringLiteral("Employees"), clockFlagKey(n)));
}

// A kill between a punch's log line and its flag save leaves the store one punch
// behind: the next start takes that card's state from the log's last entry.
void TestCardRoster::lastPunchOfTheLogSettlesItsCard_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("flags");   // cards 1..3 as stored
    QTest::addColumn<QString>("settled"); // cards 1..3 afterwards
    QTest::addColumn<bool>("reminder");
    const QByteArray in = "Bob >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n";
    const QByteArray out = "Bob >> Clocked out at  9:06:00 AM On ->    3/14/98\r\n\r\n";
    const QByteArray header =
        "                          New Time Clock Record starting... Saturday, March 14, 1998\r\n\r\n";
    QTest::newRow("clock-in lost") << in << "000"
                                   << "010" << true;
    QTest::newRow("clock-out lost") << in + out << "010"
                                    << "000" << false;
    QTest::newRow("store agrees") << in << "010"
                                  << "010" << true;
    QTest::newRow("only the last entry counts") << out + in + out << "011"
                                                << "001" << true;
    QTest::newRow("header last") << in + header << "000"
                                 << "000" << false;
    QTest::newRow("no log") << QByteArray() << "000"
                            << "000" << false;
    QTest::newRow("last line without its line ends") << in.left(in.size() - 4) << "000"
                                                     << "010" << true;
    QTest::newRow("name on no card") << QByteArray("Zed >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n") << "000"
                                     << "000" << false;
    QTest::newRow("name holding the separator")
        << QByteArray("A >> B >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n") << "000"
        << "001" << true;
    QTest::newRow("not a punch line") << QByteArray("Bob >> Clocked in\r\n") << "000"
                                      << "000" << false;
}

void TestCardRoster::lastPunchOfTheLogSettlesItsCard() {
    QFETCH(QByteArray, log);
    QFETCH(QString, flags);
    QFETCH(QString, settled);
    QFETCH(bool, reminder);
    QVERIFY(writeFile(QStringLiteral("Emplee1.dat"), "Ann\r\n"));
    QVERIFY(writeFile(QStringLiteral("Emplee2.dat"), "Bob\r\n"));
    QVERIFY(writeFile(QStringLiteral("Emplee3.dat"), "A >> B\r\n"));
    if (!log.isEmpty())
        QVERIFY(writeFile(QStringLiteral("time1.dat"), log));
    CardRoster roster;
    for (int n = 1; n <= 3; ++n)
        roster.card(n).onClock = QString(flags[n - 1]);
    RosterFaces faces = loadRoster(roster);

    QCOMPARE(settleLastPunch(roster, faces), flags != settled);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(roster.card(n).onClock, QString(settled[n - 1]));
        QCOMPARE(faces.cards[n - 1].tint, settled[n - 1] == u'1' ? CardTint::Red : CardTint::Green);
    }
    QCOMPARE(faces.showReminder, reminder);
}

void TestCardRoster::twoCardsWithTheLastNameAreLeftAlone() {
    QVERIFY(writeFile(QStringLiteral("Emplee1.dat"), "Bob\r\n"));
    QVERIFY(writeFile(QStringLiteral("Emplee2.dat"), "Bob\r\n"));
    QVERIFY(writeFile(QStringLiteral("time1.dat"), "Bob >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"));
    CardRoster roster;
    RosterFaces faces = loadRoster(roster);
    QVERIFY(!settleLastPunch(roster, faces));
    QCOMPARE(roster.card(1).onClock, QStringLiteral("0"));
    QCOMPARE(roster.card(2).onClock, QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestCardRoster)
#include "tst_card_roster.moc"

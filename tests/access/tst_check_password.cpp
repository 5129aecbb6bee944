#include "access/PasswordRecord.h"
#include "core/TextCodec.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/PasswordRecords.h"

#include <QTest>

// A record written by libsodium itself from the UTF-8 bytes of "Zoë €5": records already
// in settings files must keep opening, whatever the check does inside.
const QString kRecordOfZoe =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$pOdzjhxUOknbzp1c3ccoVQ$5ZQs3WDH3iQcmdK3ArghwwKFdCImXTPn/7YT8WgwHN8");

// "é€%" in the legacy form with the mask 0xA5 (0xE9→'L', 0x80→'%', 0x25→'€'), as an
// earlier installation would have left it; the mask may never change.
const QString kLegacyOfAccents = QStringLiteral("L%€");

// The legacy form worked out from its definition, independent of makeLegacyValue.
QString maskByHand(const QString& text) {
    QByteArray bytes = TextCodec::encode(text);
    for (char& byte : bytes)
        byte = char(static_cast<unsigned char>(byte) ^ 0xA5);
    return TextCodec::decode(bytes);
}

class TestCheckPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void check_data();
    void check();
    void recordsOfOnePasswordDiffer();
    void legacyValueNeedsTheCodePage();
    void upgrade_data();
    void upgrade();
    void refusedUpgradeKeepsTheLegacyEntry();
};

// Every row goes through the settings store the way the gate reads it; an empty section
// means no entry at all.
void TestCheckPassword::check_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const QString none;
    const QString p = QStringLiteral("Password");
    const QString secret = recordOf(QStringLiteral("Secret"));

    QTest::newRow("no entry, empty box") << none << QString() << QString() << true;
    QTest::newRow("no entry, text") << none << QString() << QStringLiteral("Secret") << false;
    QTest::newRow("no entry, a space") << none << QString() << QStringLiteral(" ") << false;
    QTest::newRow("empty entry, empty box") << p << QString() << QString() << true;
    QTest::newRow("empty entry, text") << p << QString() << QStringLiteral("Secret") << false;

    QTest::newRow("record, right") << p << secret << QStringLiteral("Secret") << true;
    QTest::newRow("record, lower case") << p << secret << QStringLiteral("secret") << false;
    QTest::newRow("record, upper case") << p << secret << QStringLiteral("SECRET") << false;
    QTest::newRow("record, trailing space") << p << secret << QStringLiteral("Secret ") << false;
    QTest::newRow("record, leading space") << p << secret << QStringLiteral(" Secret") << false;
    QTest::newRow("record, empty box") << p << secret << QString() << false;
    QTest::newRow("record, the record itself") << p << secret << secret << false;
    QTest::newRow("old record, right") << p << kRecordOfZoe << QStringLiteral("Zoë €5") << true;
    // A lossy conversion of the typed text would turn '€' into '?' and let this in.
    QTest::newRow("old record, euro as ?") << p << kRecordOfZoe << QStringLiteral("Zoë ?5") << false;
    QTest::newRow("old record, e for ë") << p << kRecordOfZoe << QStringLiteral("Zoe €5") << false;
    // Broken after its prefix: refused, never read as a legacy value instead.
    const QString broken = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$broken");
    QTest::newRow("broken record, its legacy reading") << p << broken << maskByHand(broken) << false;
    QTest::newRow("broken record, empty box") << p << broken << QString() << false;

    QTest::newRow("old legacy, right") << p << kLegacyOfAccents << QStringLiteral("é€%") << true;
    QTest::newRow("old legacy, e for é") << p << kLegacyOfAccents << QStringLiteral("e€%") << false;
    QTest::newRow("old legacy, upper case") << p << kLegacyOfAccents << QStringLiteral("É€%") << false;
    QTest::newRow("old legacy, shorter") << p << kLegacyOfAccents << QStringLiteral("é€") << false;
    QTest::newRow("old legacy, longer") << p << kLegacyOfAccents << QStringLiteral("é€%%") << false;
    QTest::newRow("old legacy, the stored text") << p << kLegacyOfAccents << kLegacyOfAccents << false;
    const QString legacy = maskByHand(QStringLiteral("Open Sesame"));
    QTest::newRow("legacy, right") << p << legacy << QStringLiteral("Open Sesame") << true;
    QTest::newRow("legacy, other case") << p << legacy << QStringLiteral("open sesame") << false;
    QTest::newRow("legacy, trailing space") << p << legacy << QStringLiteral("Open Sesame ") << false;
    QTest::newRow("legacy, empty box") << p << legacy << QString() << false;
    // 'Ω' has no Windows-1252 byte; read as '?' it would unmask to 'š'.
    QTest::newRow("legacy with a foreign character")
        << p << kLegacyOfAccents + QStringLiteral("Ω") << QStringLiteral("é€%š") << false;

    // The set-password window writes the section as "password".
    QTest::newRow("section password, record")
        << QStringLiteral("password") << secret << QStringLiteral("Secret") << true;
    QTest::newRow("section password, empty box") << QStringLiteral("password") << secret << QString() << false;
    QTest::newRow("section PASSWORD, legacy")
        << QStringLiteral("PASSWORD") << legacy << QStringLiteral("Open Sesame") << true;
    QTest::newRow("section password, empty entry") << QStringLiteral("password") << QString() << QString() << true;
}

void TestCheckPassword::check() {
    QFETCH(QString, section);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    MemorySettings settings;
    if (!section.isEmpty())
        settings.set(section, QStringLiteral("Master"), stored);
    QCOMPARE(readPasswordEntry(settings).value, stored);
    QCOMPARE(checkPassword(typed, readPasswordEntry(settings).value), accepted);
}

void TestCheckPassword::recordsOfOnePasswordDiffer() {
    const QString first = recordOf(QStringLiteral("Secret"));
    const QString second = recordOf(QStringLiteral("Secret"));
    QVERIFY(first != second);
    for (const QString& record : {first, second}) {
        QVERIFY(isPasswordRecord(record));
        QVERIFY(!record.contains(QStringLiteral("Secret")));
        // One line of printable text, safe in an ini file.
        for (const QChar ch : record)
            QVERIFY2(ch.unicode() >= 0x20 && ch.unicode() <= 0x7E, "a record holds only printable ASCII");
        QVERIFY(checkPassword(QStringLiteral("Secret"), record));
        QVERIFY(!checkPassword(QStringLiteral("Secreu"), record));
    }
    QVERIFY(!isPasswordRecord(kLegacyOfAccents));
    QVERIFY(!isPasswordRecord(QString()));
    QVERIFY(!isPasswordRecord(QStringLiteral("$argon2i$v=19$m=4096,t=3,p=1$c2FsdA$aGFzaA")));
}

void TestCheckPassword::legacyValueNeedsTheCodePage() {
    for (const QString& password : {QStringLiteral("é€%"), QStringLiteral("Open Sesame"), QStringLiteral("?")}) {
        const std::optional<QString> value = makeLegacyValue(password);
        QVERIFY(value);
        QCOMPARE(*value, maskByHand(password));
        QVERIFY(checkPassword(password, *value));
    }
    QCOMPARE(maskByHand(QStringLiteral("é€%")), kLegacyOfAccents);
    // A character the code page cannot hold has no legacy form; '?' in its place would
    // make a value that other text opens.
    QVERIFY(!makeLegacyValue(QStringLiteral("aΩ")));
    QVERIFY(!makeLegacyValue(QStringLiteral("a\U0001F600")));
}

// Before: the entry (empty section: none at all). The upgrade writes only for a legacy
// value that the typed text opens.
void TestCheckPassword::upgrade_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("writes");

    const QString p = QStringLiteral("Password");
    QTest::newRow("legacy, right") << p << kLegacyOfAccents << QStringLiteral("é€%") << true;
    QTest::newRow("legacy in section password")
        << QStringLiteral("password") << kLegacyOfAccents << QStringLiteral("é€%") << true;
    QTest::newRow("legacy, wrong") << p << kLegacyOfAccents << QStringLiteral("e€%") << false;
    QTest::newRow("record, right") << p << recordOf(QStringLiteral("Secret")) << QStringLiteral("Secret") << false;
    QTest::newRow("empty entry") << p << QString() << QString() << false;
    QTest::newRow("no entry") << QString() << QString() << QString() << false;
}

void TestCheckPassword::upgrade() {
    QFETCH(QString, section);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, writes);

    MemorySettings settings;
    if (!section.isEmpty())
        settings.set(section, QStringLiteral("Master"), stored);

    QCOMPARE(upgradeLegacyEntry(settings, typed), writes);
    const QString after = readPasswordEntry(settings).value;
    if (!writes) {
        QVERIFY(settings.writes.isEmpty());
        QCOMPARE(after, stored);
        QCOMPARE(settings.contains(QStringLiteral("Password"), QStringLiteral("Master")), !section.isEmpty());
        return;
    }
    QCOMPARE(settings.writes.size(), 1);
    QCOMPARE(settings.writes.first(), QStringLiteral("Password/Master=") + after);
    QVERIFY(isPasswordRecord(after));
    QVERIFY(checkPassword(typed, after));
    QVERIFY(!checkPassword(maskByHand(typed), after));
    QVERIFY(!checkPassword(QString(), after));
}

void TestCheckPassword::refusedUpgradeKeepsTheLegacyEntry() {
    MemorySettings settings;
    settings.set(QStringLiteral("Password"), QStringLiteral("Master"), kLegacyOfAccents);
    settings.failWrites = true;
    QVERIFY(!upgradeLegacyEntry(settings, QStringLiteral("é€%")));
    QCOMPARE(settings.writes.size(), 1);
    QCOMPARE(readPasswordEntry(settings).value, kLegacyOfAccents);
    QVERIFY(checkPassword(QStringLiteral("é€%"), readPasswordEntry(settings).value));
}

QTEST_GUILESS_MAIN(TestCheckPassword)
#include "tst_check_password.moc"

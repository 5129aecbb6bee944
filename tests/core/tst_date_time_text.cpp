/*
 * Checks the texts made for times and dates, which follow the default QLocale because the
 * functions take no locale argument. Exact texts are compared for a few locales, then a sweep over
 * all of Qt's locales looks for leftovers of the time zone that some long time formats carry. The
 * default locale is state shared by the whole process, so each test sets its own and init() and
 * cleanup() put en_US back.
 */
#include "core/DateTimeText.h"
#include "core/TextCodec.h"

#include <QLocale>
#include <QTest>

class TestDateTimeText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void longTimeEnUs_data();
    void longTimeEnUs();
    void datesEnUs_data();
    void datesEnUs();
    void otherLocaleDropsTheZone();
    void separatorBeforeTheZoneGoesWithIt_data();
    void separatorBeforeTheZoneGoesWithIt();
    void noLocaleKeepsAZoneOrOddSpaces();
    void userLocaleFallsBackToEnUs();
};

void TestDateTimeText::init() {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

// Runs after a failed check as well, so a test that stops early cannot leave its locale behind.
void TestDateTimeText::cleanup() {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestDateTimeText::longTimeEnUs_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    // The expected texts have a plain space before AM and PM. Locale data may hold a narrow
    // no-break space there, which looks the same but compares unequal.
    QTest::newRow("morning") << QTime(9, 5, 7) << QStringLiteral("9:05:07 AM");
    QTest::newRow("midnight") << QTime(0, 0, 0) << QStringLiteral("12:00:00 AM");
    QTest::newRow("noon") << QTime(12, 0, 0) << QStringLiteral("12:00:00 PM");
    QTest::newRow("afternoon") << QTime(13, 4, 5) << QStringLiteral("1:04:05 PM");
    QTest::newRow("last second") << QTime(23, 59, 59) << QStringLiteral("11:59:59 PM");
    // The fraction is cut off, not rounded: 999 ms after 10:30:00 does not become 10:30:01.
    QTest::newRow("milliseconds not shown") << QTime(10, 30, 0, 999) << QStringLiteral("10:30:00 AM");
}

void TestDateTimeText::longTimeEnUs() {
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(longTimeText(time), text);
}

void TestDateTimeText::datesEnUs_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");

    QTest::newRow("1998-03-14") << QDate(1998, 3, 14) << QStringLiteral("3/14/98")
                                << QStringLiteral("Saturday, March 14, 1998");
    QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << QStringLiteral("1/1/00")
                                << QStringLiteral("Saturday, January 1, 2000");
    QTest::newRow("2024-12-31") << QDate(2024, 12, 31) << QStringLiteral("12/31/24")
                                << QStringLiteral("Tuesday, December 31, 2024");
}

void TestDateTimeText::datesEnUs() {
    QFETCH(QDate, date);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);
    QCOMPARE(shortDateText(date), shortText);
    QCOMPARE(longDateText(date), longText);
}

void TestDateTimeText::otherLocaleDropsTheZone() {
    const QLocale german(QStringLiteral("de_DE"));
    // The point of this case: German's long time format does carry a zone.
    QVERIFY(german.timeFormat(QLocale::LongFormat).contains(u't'));
    QLocale::setDefault(german);

    const QString time = longTimeText(QTime(9, 5, 7));
    QCOMPARE(time, QStringLiteral("09:05:07"));
    QCOMPARE(shortDateText(QDate(1998, 3, 14)), QStringLiteral("14.03.98"));
    QCOMPARE(longDateText(QDate(1998, 3, 14)), u"Samstag, 14. März 1998"_qs);
    // Each text must survive encoding and decoding unchanged. The ä in "März" would be lost with a
    // codec that cannot hold it.
    for (const QString& text : {time, shortDateText(QDate(1998, 3, 14)), longDateText(QDate(1998, 3, 14))})
        QCOMPARE(TextCodec::decode(TextCodec::encode(text)), text);
}

void TestDateTimeText::separatorBeforeTheZoneGoesWithIt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // Removing only the zone letter would leave "9:05:07 E PARADITES," with its comma, so the
    // separator has to go too.
    QTest::newRow("Albanian") << QStringLiteral("sq_AL") << QStringLiteral("9:05:07 E PARADITES");
    QTest::newRow("Belarusian") << QStringLiteral("be_BY") << QStringLiteral("09:05:07");
}

void TestDateTimeText::separatorBeforeTheZoneGoesWithIt() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // Guards the premise: if the locale data no longer ends in ", t", the row fails here instead
    // of passing without testing anything.
    QVERIFY(QLocale(locale).timeFormat(QLocale::LongFormat).endsWith(QStringLiteral(", t")));
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(longTimeText(QTime(9, 5, 7)), expected);
}

void TestDateTimeText::noLocaleKeepsAZoneOrOddSpaces() {
    // Every locale Qt knows, so the wrapped "(t)" / "[t]" forms and a zone at the front are
    // covered too. The zone's rendering is whatever this machine's local zone prints.
    const QTime time(9, 5, 7);
    const QString zone = QLocale::c().toString(time, u"t");
    // Every string contains the empty string, so an empty zone would fail the check in the loop
    // for each locale and hide the real cause.
    QVERIFY(!zone.isEmpty());
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // A short or empty list would let the loop pass with little or nothing checked.
    QVERIFY(all.size() > 100);
    for (const QLocale& locale : all) {
        QLocale::setDefault(locale);
        const QString text = longTimeText(time);
        // All locales share one test function, so the message has to say which one failed and with
        // what text.
        const QString context = locale.name() + QStringLiteral(": '") + text + u'\'';
        QVERIFY2(!text.contains(zone), qPrintable(context));
        QVERIFY2(!text.contains(u"()") && !text.contains(u"[]"), qPrintable(context));
        QVERIFY2(text == text.trimmed(), qPrintable(context));
        QVERIFY2(!text.endsWith(u',') && !text.startsWith(u','), qPrintable(context)); // "HH:mm:ss, t"
        QVERIFY2(!text.contains(QChar(0x202F)) && !text.contains(QChar(0x00A0)), qPrintable(context));
        // Asks for the seconds in the locale's own digits and without padding, so "7" is found in
        // "07" as well. With 9:05:07 the 7 occurs in no other part of the time.
        QVERIFY2(text.contains(locale.toString(time, u"s")), qPrintable(context)); // the seconds survived
    }
}

void TestDateTimeText::userLocaleFallsBackToEnUs() {
    // The test runner sets LC_ALL=C.UTF-8, which Qt reports as the C locale.
    QCOMPARE(QLocale::system().language(), QLocale::C);
    // init() has already set en_US, so the checks below would pass even if useUserLocale() did
    // nothing. Starting from German makes its effect visible.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));

    useUserLocale();

    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    QCOMPARE(longTimeText(QTime(9, 5, 7)), QStringLiteral("9:05:07 AM"));
    QCOMPARE(shortDateText(QDate(1998, 3, 14)), QStringLiteral("3/14/98"));
    QCOMPARE(longDateText(QDate(1998, 3, 14)), QStringLiteral("Saturday, March 14, 1998"));
}

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_date_time_text.moc"

/*
 * Checks the conversion between text and Windows-1252 bytes in both directions. One test sends all
 * 256 byte values through decoding and encoding, another compares decoding with Qt's own decoder
 * where there is one, and the tables pin down single characters and the question mark that
 * replaces what the code page lacks.
 */
#include "core/TextCodec.h"

#include <QStringDecoder>
#include <QTest>

class TestTextCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyByteSurvivesARoundTrip();
    void decodesLikeTheSystemCodePage();
    void knownCharacters_data();
    void knownCharacters();
    void unencodableBecomesQuestionMark_data();
    void unencodableBecomesQuestionMark();
};

void TestTextCodec::everyByteSurvivesARoundTrip() {
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString text = TextCodec::decode(one);
        // One byte must give exactly one UTF-16 unit, so text and bytes keep the same length.
        QCOMPARE(text.size(), 1);
        QVERIFY2(TextCodec::encode(text) == one, qPrintable(QStringLiteral("byte 0x%1").arg(b, 2, 16)));
    }
}

void TestTextCodec::decodesLikeTheSystemCodePage() {
    // ICU's windows-1252 as an independent reference for the table of 0x80..0x9F.
    QStringDecoder reference("windows-1252");
    if (!reference.isValid())
        QSKIP("no windows-1252 decoder in this Qt build");
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        // Every byte is a whole character in this code page, so one decoder can be reused without
        // anything carrying over between rounds.
        const QString expected = reference.decode(one);
        QVERIFY2(TextCodec::decode(one) == expected,
                 qPrintable(QStringLiteral("byte %1: got U+%2, want U+%3")
                                .arg(b, 2, 16)
                                .arg(TextCodec::decode(one).at(0).unicode(), 4, 16, QLatin1Char('0'))
                                .arg(expected.isEmpty() ? 0 : expected.at(0).unicode(), 4, 16, QLatin1Char('0'))));
    }
}

void TestTextCodec::knownCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("euro") << u"€"_qs << QByteArray("\x80");
    QTest::newRow("e acute") << u"é"_qs << QByteArray("\xE9");
    QTest::newRow("right single quote") << u"’"_qs << QByteArray("\x92");
    QTest::newRow("y diaeresis") << u"ÿ"_qs << QByteArray("\xFF");
    QTest::newRow("no-break space") << QString(QChar(0xA0)) << QByteArray("\xA0");
    // Windows-1252 gives 0x81 no character. It maps to the control character of the same value, so
    // the byte is not lost on a round trip.
    QTest::newRow("undefined 0x81") << QString(QChar(0x81)) << QByteArray("\x81");
    QTest::newRow("mixed line") << u"Zoë €5 – “ok”\r\n"_qs
                                << QByteArray("Zo\xEB \x80"
                                              "5 \x96 \x93ok\x94\r\n");
}

void TestTextCodec::knownCharacters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TextCodec::encode(text), bytes);
    QCOMPARE(TextCodec::decode(bytes), text);
}

void TestTextCodec::unencodableBecomesQuestionMark_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("CJK") << u"Ann 田中"_qs << QByteArray("Ann ??");
    // The emoji is two UTF-16 units, a surrogate pair, but must give one question mark and not
    // two.
    QTest::newRow("emoji is one character") << u"a😀b"_qs << QByteArray("a?b");
    // Half a pair is replaced by itself and must not swallow the x behind it.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u"x"_qs << QByteArray("?x");
    // Byte 0x80 already means the euro sign, so U+0080 cannot use it, whereas U+0081 has its byte
    // to itself.
    QTest::newRow("C1 control with a defined byte") << QString(QChar(0x80)) << QByteArray("?");
    QTest::newRow("narrow no-break space") << QString(QChar(0x202F)) << QByteArray("?");
    QTest::newRow("replacement character") << QString(QChar(0xFFFD)) << QByteArray("?");
}

void TestTextCodec::unencodableBecomesQuestionMark() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Only encoding is checked, since a question mark cannot be turned back into the character it
    // replaced.
    QCOMPARE(TextCodec::encode(text), bytes);
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_text_codec.moc"
